#pragma once
// Fonts and painting need a GUI application; fuzz targets make one offscreen.

#include <QGuiApplication>

inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}
