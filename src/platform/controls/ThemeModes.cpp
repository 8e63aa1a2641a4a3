/*
 * Keeps the global theme mode and a switch for native themes in file-level variables. Platform
 * availability is asked of the graphics layer's theme service on each call, and any other mode,
 * ttmNone included, is unavailable.
 */
#include "platform/controls/ThemeModes.h"

#include "platform/graphics/Themes.h"

namespace {
TPyxThemeMode gGlobal = ttmPlatform;
bool gNativeAvailable = true;
}  // namespace

TPyxThemeMode TVuThemeModes::GlobalThemeMode() { return gGlobal; }
void TVuThemeModes::SetGlobalThemeMode(TPyxThemeMode Value) { gGlobal = Value; }
void TVuThemeModes::SetNativeAvailable(bool Value) { gNativeAvailable = Value; }

bool TVuThemeModes::Available(TPyxThemeMode Mode) {
  switch (Mode) {
    case ttmPlatform: return ThemeServices()->ThemesAvailable() && ThemeServices()->ThemesEnabled();
    case ttmNative: return gNativeAvailable;
    default: return false;
  }
}
