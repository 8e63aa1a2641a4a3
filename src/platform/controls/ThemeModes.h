#pragma once
// Which theme modes the pack's controls can use, and the application-wide
// theme mode. Platform themes are the graphics layer's theme service (its
// process-wide switch decides); native themes are the pack's own drawing.

enum TPyxThemeMode { ttmNone, ttmPlatform, ttmNative };

class TVuThemeModes {
 public:
  static TPyxThemeMode GlobalThemeMode();
  static void SetGlobalThemeMode(TPyxThemeMode Value);
  static bool Available(TPyxThemeMode Mode);
  // The pack's own themes can be switched off (tests, plain look).
  static void SetNativeAvailable(bool Value);
  // The mode that can be used for a requested one: ttmNone when unavailable.
  static TPyxThemeMode Resolve(TPyxThemeMode Requested) {
    return Requested != ttmNone && Available(Requested) ? Requested : ttmNone;
  }
};
