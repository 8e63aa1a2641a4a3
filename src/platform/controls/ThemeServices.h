#pragma once
// The pack's theme services, as far as the controls' theme rule needs them:
// which theme modes can be used and the application-wide theme mode.

enum TPyxThemeMode { ttmNone, ttmPlatform, ttmNative };

class TThemeServices {
 public:
  static TPyxThemeMode GlobalThemeMode();
  static void SetGlobalThemeMode(TPyxThemeMode Value);
  // Platform themes come from Qt's style, native ones are the pack's own
  // drawing; both are available unless switched off (tests, old systems).
  static bool Available(TPyxThemeMode Mode);
  static void SetAvailable(TPyxThemeMode Mode, bool Value);
  // The mode that can be used for a requested one: ttmNone when unavailable.
  static TPyxThemeMode Resolve(TPyxThemeMode Requested) {
    return Requested != ttmNone && Available(Requested) ? Requested : ttmNone;
  }
};
