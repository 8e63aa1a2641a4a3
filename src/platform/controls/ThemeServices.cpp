/*
 * Holds the global theme mode and one availability flag per mode, indexed by the enum value.
 * SetAvailable ignores ttmNone, so that flag stays true.
 */
#include "platform/controls/ThemeServices.h"

namespace {
TPyxThemeMode gGlobal = ttmPlatform;
bool gAvailable[3] = {true, true, true};
}  // namespace

TPyxThemeMode TThemeServices::GlobalThemeMode() { return gGlobal; }
void TThemeServices::SetGlobalThemeMode(TPyxThemeMode Value) { gGlobal = Value; }
bool TThemeServices::Available(TPyxThemeMode Mode) { return gAvailable[Mode]; }
void TThemeServices::SetAvailable(TPyxThemeMode Mode, bool Value) {
  if (Mode != ttmNone) gAvailable[Mode] = Value;
}
