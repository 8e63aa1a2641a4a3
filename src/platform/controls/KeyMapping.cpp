/*
 * Translates Qt key codes to classic virtual-key codes, and Qt mouse buttons and modifiers to MK_
 * key-state bits. QtKeyToVirtualKey tries the keypad first, then letters, digits and function keys
 * by arithmetic, then a fixed lookup table, and gives 0 for a key it does not know.
 */
#include "platform/controls/KeyMapping.h"

#include "platform/controls/Messages.h"
#include "platform/controls/OleDragDrop.h"
#include "platform/controls/VirtualKeys.h"

#include <QHash>

namespace {
// The table is built once, on the first call, as a function-local static. The shifted and
// unshifted symbols of one physical key share a code, as Key_Colon and Key_Semicolon do. Backtab
// gives the same code as Tab.
const QHash<int, Word>& KeyTable() {
  static const QHash<int, Word> table = {
      {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
      {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
      {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Pause, VK_PAUSE},
      {Qt::Key_Print, VK_SNAPSHOT}, {Qt::Key_Clear, VK_CLEAR}, {Qt::Key_Home, VK_HOME},
      {Qt::Key_End, VK_END}, {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP},
      {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN}, {Qt::Key_PageUp, VK_PRIOR},
      {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL},
      {Qt::Key_Alt, VK_MENU}, {Qt::Key_AltGr, VK_MENU}, {Qt::Key_Meta, VK_LWIN},
      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_NumLock, VK_NUMLOCK},
      {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Menu, VK_APPS}, {Qt::Key_Help, VK_HELP},
      {Qt::Key_Space, VK_SPACE}, {Qt::Key_Select, VK_SELECT}, {Qt::Key_Execute, VK_EXECUTE},
      {Qt::Key_Cancel, VK_CANCEL},
      // Punctuation keys of a US layout.
      {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA}, {Qt::Key_Equal, 0xBB},
      {Qt::Key_Plus, 0xBB}, {Qt::Key_Comma, 0xBC}, {Qt::Key_Less, 0xBC},
      {Qt::Key_Minus, 0xBD}, {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},
      {Qt::Key_Greater, 0xBE}, {Qt::Key_Slash, 0xBF}, {Qt::Key_Question, 0xBF},
      {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BracketLeft, 0xDB},
      {Qt::Key_BraceLeft, 0xDB}, {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC},
      {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
      {Qt::Key_QuoteDbl, 0xDE},
  };
  return table;
}
}  // namespace

Word QtKeyToVirtualKey(int Key, Qt::KeyboardModifiers Modifiers) {
  // Qt reports keypad digits with the same key codes as the top-row digits, and only the keypad
  // modifier tells them apart, so this test comes first. Keypad 7 gives VK_NUMPAD0 + 7. Other
  // keypad keys, such as Enter, fall through to the ordinary mapping below.
  if (Modifiers & Qt::KeypadModifier) {
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return Word(VK_NUMPAD0 + (Key - Qt::Key_0));
    switch (Key) {
      case Qt::Key_Asterisk: return VK_MULTIPLY;
      case Qt::Key_Plus: return VK_ADD;
      case Qt::Key_Minus: return VK_SUBTRACT;
      case Qt::Key_Slash: return VK_DIVIDE;
      case Qt::Key_Period: case Qt::Key_Comma: return VK_DECIMAL;
      default: break;
    }
  }
  // Qt's codes for A to Z and 0 to 9 are their ASCII values and are returned unchanged, so Key_A
  // stays 0x41.
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return Word(Key);
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9) return Word(Key);
  // The function keys are contiguous in both code sets: Key_F5 gives VK_F1 + 4.
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return Word(VK_F1 + (Key - Qt::Key_F1));
  return KeyTable().value(Key, Word(0));
}

// Only left, right and middle buttons count; other buttons are dropped. Example: left button with
// Ctrl held gives MK_LBUTTON | MK_CONTROL, and Alt adds MK_ALT only when WithAlt is true.
int QtButtonsToKeyState(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Mods, bool WithAlt) {
  int k = 0;
  if (Buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (Buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (Buttons & Qt::MiddleButton) k |= MK_MBUTTON;
  if (Mods & Qt::ShiftModifier) k |= MK_SHIFT;
  if (Mods & Qt::ControlModifier) k |= MK_CONTROL;
  if (WithAlt && (Mods & Qt::AltModifier)) k |= MK_ALT;
  return k;
}
