#pragma once
// Helpers for the settings store tests.

#include "controls/VuIni.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Streams.h"
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

class VuIniTest : public ::testing::Test {
 protected:
  VuIniTest() { ResetFormatSettings(); }
  ~VuIniTest() override { ResetFormatSettings(); }

  String FilePath(const char* Name) const { return Dir.filePath(QLatin1String(Name)); }

  // The text form as a stream would carry it, without the preamble.
  static String TextOf(TVuIniFile& Ini) {
    TMemoryStream S;
    Ini.SaveToStream(S, ieUTF8);
    return QString::fromUtf8(S.Bytes().mid(3));
  }
  static void LoadText(TVuIniFile& Ini, const String& Text) {
    TMemoryStream S;
    S.SetBytes(Text.toUtf8());
    Ini.LoadFromStream(S, ieUTF8);
  }
  static QStringList Names(TStrings& S) { return S.ToStringList(); }

  QTemporaryDir Dir;
  TVuIniFile Ini;
};
