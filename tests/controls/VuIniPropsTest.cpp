#include "controls/VuIniTestSupport.h"

using VuIniProps = VuIniTest;

TEST_F(VuIniProps, PublishedPropertiesStartAtTheirDefaults) {
  struct Case {
    const char *Name, *Text;
  } Cases[] = {
      {"Path", ""},
      {"Delimiter", "\\"},
      {"DivChar", "="},
      {"Comment", ";"},
      {"WarningMessage", "Automatically generated file. DO NOT MODIFY!!!"},
      {"LazyWrite", "True"},
      {"BinaryMode", "False"},
      {"Simple", "False"},
      {"TrimSpaces", "False"},
      {"UseRegistry", "False"},
      {"RegRoot", "rrtHKEY_CURRENT_USER"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(GetPropText(&Ini, QLatin1String(C.Name)), QLatin1String(C.Text));
  }
}

TEST_F(VuIniProps, PropertiesCanBeSetByName) {
  SetPropText(&Ini, QStringLiteral("Delimiter"), QStringLiteral("/"));
  SetPropText(&Ini, QStringLiteral("RegRoot"), QStringLiteral("rrtHKEY_USERS"));
  SetPropText(&Ini, QStringLiteral("TrimSpaces"), QStringLiteral("True"));
  EXPECT_EQ(Ini.Delimiter(), QChar(u'/'));
  EXPECT_EQ(Ini.RegRoot(), rrtHKEY_USERS);
  EXPECT_TRUE(Ini.TrimSpaces());
  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("/A/B"), true));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("/A/B"));
}
