/*
 * Checks TVuIniFile's published properties through the name-based property helpers: their starting
 * text, setting them by name, and writing and reading a whole object as one value per property
 * under a key. Enumerated and boolean properties travel as their identifier text, such as
 * rrtHKEY_CURRENT_USER or True.
 */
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
  // With Delimiter set to "/", paths are split on it, so "/A/B" opens two levels.
  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("/A/B"), true));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("/A/B"));
}

TEST_F(VuIniProps, ObjectsTravelByTheirPublishedProperties) {
  TVuIniFile Source;
  Source.SetName(QStringLiteral("Settings"));
  Source.SetDivChar(u':');
  Source.SetRegRoot(rrtHKEY_LOCAL_MACHINE);
  Source.SetLazyWrite(false);
  ASSERT_TRUE(Ini.WriteObject(QStringLiteral("\\Objects\\Ini"), &Source));
  String Text;
  EXPECT_TRUE(Ini.ReadString(QStringLiteral("\\Objects\\Ini"), QStringLiteral("RegRoot"), Text, String()));
  EXPECT_EQ(Text, QStringLiteral("rrtHKEY_LOCAL_MACHINE"));

  // Simple is overwritten with text that is not a boolean, so ReadObject skips that property and
  // Target keeps its default false while the other properties load.
  Ini.WriteString(QStringLiteral("\\Objects\\Ini"), QStringLiteral("Simple"), QStringLiteral("maybe"));
  TVuIniFile Target;
  EXPECT_TRUE(Ini.ReadObject(QStringLiteral("\\Objects\\Ini"), &Target));
  EXPECT_EQ(Target.Name(), QStringLiteral("Settings"));
  EXPECT_EQ(Target.DivChar(), QChar(u':'));
  EXPECT_EQ(Target.RegRoot(), rrtHKEY_LOCAL_MACHINE);
  EXPECT_FALSE(Target.LazyWrite());
  EXPECT_FALSE(Target.Simple()) << "a value that does not convert is left alone";
  // A missing key makes ReadObject fail. Neither call moves the current key off the root.
  EXPECT_FALSE(Ini.ReadObject(QStringLiteral("\\Missing"), &Target));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\"));
}
