/*
 * Converts between mouse key flags, key data and sets of shift states, and keeps a table of 256
 * keys that are down. Input code writes the table with SetKeyStateForInput, and GetKeyState reads
 * it. Alt has no mouse key flag, so every conversion that yields ssAlt takes it from the table or
 * from the key data.
 */
#include "platform/controls/Messages.h"

#include "platform/controls/VirtualKeys.h"

#include <array>

TShiftState KeysToShiftState(int Keys) {
  TShiftState s;
  if (Keys & MK_SHIFT) s += ssShift;
  if (Keys & MK_CONTROL) s += ssCtrl;
  if (Keys & MK_LBUTTON) s += ssLeft;
  if (Keys & MK_RBUTTON) s += ssRight;
  if (Keys & MK_MBUTTON) s += ssMiddle;
  // Alt has no MK_ flag, so it comes from the key table.
  if (GetKeyState(VK_MENU) < 0) s += ssAlt;
  return s;
}

// Alt is dropped, so a round trip through KeysToShiftState keeps Alt only while the table marks
// VK_MENU as down.
int ShiftStateToKeys(TShiftState Shift) {
  int k = 0;
  if (Shift.Contains(ssShift)) k |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) k |= MK_CONTROL;
  if (Shift.Contains(ssLeft)) k |= MK_LBUTTON;
  if (Shift.Contains(ssRight)) k |= MK_RBUTTON;
  if (Shift.Contains(ssMiddle)) k |= MK_MBUTTON;
  return k;
}

namespace {
std::array<bool, 256>& KeyDown() {
  // One program-wide table, with every key up at the start.
  static std::array<bool, 256> keys{};
  return keys;
}
}  // namespace

SmallInt GetKeyState(int VirtKey) {
  // Keys outside 0..255 read as up.
  if (VirtKey < 0 || VirtKey > 255) return 0;
  // -128 has the sign bit set, so callers test for a key that is down with < 0.
  return KeyDown()[size_t(VirtKey)] ? SmallInt(-128) : SmallInt(0);
}

void SetKeyStateForInput(int VirtKey, bool Down) {
  // Keys outside the range are ignored.
  if (VirtKey >= 0 && VirtKey <= 255) KeyDown()[size_t(VirtKey)] = Down;
}

TShiftState KeyboardStateToShiftState() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s += ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s += ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s += ssAlt;
  return s;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
  // Starts from the table; key data with 0x20000000 set adds ssAlt even when the table has VK_MENU
  // up.
  TShiftState s = KeyboardStateToShiftState();
  // Bit 29 is the context code: Alt was down when the key went down.
  if (KeyData & (LPARAM(1) << 29)) s += ssAlt;
  return s;
}
