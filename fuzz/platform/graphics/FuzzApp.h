#pragma once
// Shared by the reader fuzz targets: a GUI application for fonts and painting,
// and loading the fuzzer's bytes as a graphic.

#include <QGuiApplication>
#include <cstdint>

#include "platform/core/Streams.h"

inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

// Loads Data into Target; a damaged file may only raise EReadError.
template <typename T>
bool LoadFuzzed(T& Target, const std::uint8_t* Data, std::size_t Size) {
  EnsureGuiApplication();
  TMemoryStream s;
  s.SetBytes(QByteArray(reinterpret_cast<const char*>(Data), int(Size)));
  try {
    Target.LoadFromStream(s);
  } catch (const EReadError&) {
    return false;
  }
  return true;
}
