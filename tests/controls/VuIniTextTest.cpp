/*
 * Covers the text form of TVuIniFile: the layout SaveToStream writes, how LoadFromStream infers a
 * type from a value's text, multi-string elements, repeated names, comments, trimming, sections
 * that cannot be opened, simple mode and encodings. Root values come first with no header, and
 * every other key becomes a bracketed section named by its path without the leading delimiter, as
 * in [A\B]. The fixture's TextOf and LoadText pass the text through a UTF-8 memory stream.
 */
#include "controls/VuIniTestSupport.h"

using VuIniText = VuIniTest;

TEST_F(VuIniText, WritesTheDocumentedLayout) {
  Ini.WriteBool(String(), QStringLiteral("Flag"), true);
  Ini.WriteInteger(QStringLiteral("\\A"), QStringLiteral("N"), -3);
  Ini.WriteDouble(QStringLiteral("\\A"), QStringLiteral("D"), 0.1);
  Ini.WriteBinary(QStringLiteral("\\A\\B"), QStringLiteral("Bin"), 2, "\x01\xFF");
  TStringList L;
  L.Add(QStringLiteral("x"));
  L.Add(QStringLiteral("y"));
  Ini.WriteMultiString(QStringLiteral("\\A\\B"), QStringLiteral("L"), L);
  Ini.WriteString(QStringLiteral("\\C"), QStringLiteral("S"), QStringLiteral("hello"));
  // The warning message leads as a comment line, and each section follows a blank line. A
  // multi-string writes one Name[i] line per element. Binary writes a fixed leading token, then
  // the byte count 2, then each byte in hex followed by a space.
  EXPECT_EQ(TextOf(Ini), QStringLiteral(
                             ";Automatically generated file. DO NOT MODIFY!!!\r\n"
                             "Flag=True\r\n"
                             "\r\n[A]\r\n"
                             "N=-3\r\nD=0.1\r\n"
                             "\r\n[A\\B]\r\n"
                             "Bin=5655 2 01 FF \r\n"
                             "L[0]=x\r\nL[1]=y\r\n"
                             "\r\n[C]\r\n"
                             "S=hello\r\n"));
}

TEST_F(VuIniText, TypesAreInferredFromTheText) {
  // Each row is the text after "V=", the inferred type and what ReadString then gives. 042 and +5
  // stay strings, $ hex is taken only in upper case while 0x is accepted, booleans match in any
  // case, and 1.5 and 1e+20 become doubles while 1.50 does not. The leading token alone does not
  // make binary, and empty text is a string.
  struct Case {
    const char* Text;
    TVuValueType Type;
    const char* ReadBack;  // through ReadString
  } Cases[] = {
      {"42", evtInt, "42"},          {"-7", evtInt, "-7"},         {"042", evtString, "042"},
      {"+5", evtString, "+5"},       {"TRUE", evtBoolean, "True"}, {"true", evtBoolean, "True"},
      {"False", evtBoolean, "False"}, {"$FF", evtInt, "255"},      {"0x1A", evtInt, "26"},
      {"$ff", evtString, "$ff"},     {"1.5", evtDouble, "1.5"},    {"1.50", evtString, "1.50"},
      {"1e+20", evtDouble, "1E20"},  {"5655 2 01 FF ", evtBinary, "5655 2 01 FF "},
      {"5655 Main Street", evtString, "5655 Main Street"},         {"hello", evtString, "hello"},
      {"", evtString, ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    LoadText(Ini, QStringLiteral("[K]\r\nV=") + QLatin1String(C.Text) + QStringLiteral("\r\n"));
    EXPECT_EQ(Ini.GetValueType(QStringLiteral("\\K"), QStringLiteral("V")), C.Type);
    String S;
    Ini.ReadString(QStringLiteral("\\K"), QStringLiteral("V"), S, String());
    EXPECT_EQ(S, QLatin1String(C.ReadBack));
  }
}

TEST_F(VuIniText, ALocaleDecimalSeparatorAlsoMakesADouble) {
  // With the locale separator set to a comma, 2,5 is also parsed as a double; the fixture resets
  // format settings afterwards.
  FormatSettings().DecimalSeparator = u',';
  LoadText(Ini, QStringLiteral("V=2,5\r\n"));
  double D = 0;
  EXPECT_EQ(Ini.GetValueType(String(), QStringLiteral("V")), evtDouble);
  EXPECT_TRUE(Ini.ReadDouble(String(), QStringLiteral("V"), D, 0));
  EXPECT_EQ(D, 2.5);
}

TEST_F(VuIniText, WrittenStringLikeNumbersComeBackAsNumbers) {
  Ini.WriteString(QStringLiteral("\\K"), QStringLiteral("A"), QStringLiteral("42"));
  Ini.WriteString(QStringLiteral("\\K"), QStringLiteral("B"), QStringLiteral("042"));
  // The string 42 is saved as bare text, so reloading infers an integer, while 042 stays a string.
  LoadText(Ini, TextOf(Ini));
  Integer N = 0;
  EXPECT_EQ(Ini.GetValueType(QStringLiteral("\\K"), QStringLiteral("A")), evtInt);
  EXPECT_TRUE(Ini.ReadInteger(QStringLiteral("\\K"), QStringLiteral("A"), N, 0));
  EXPECT_EQ(N, 42);
  EXPECT_EQ(Ini.GetValueType(QStringLiteral("\\K"), QStringLiteral("B")), evtString);
}

TEST_F(VuIniText, LinesWithoutDivCharAreKeptAndWrittenBack) {
  Ini.SetWarningMessage(String());
  // The line "plain words here" has no DivChar and is kept as a value named #3, the line it sits
  // on in this text. With the warning cleared, saving gives back the text unchanged.
  const String Text = QStringLiteral("\r\n[K]\r\nplain words here\r\nA=1\r\n");
  LoadText(Ini, Text);
  TStringList Values;
  Ini.EnumValues(QStringLiteral("\\K"), Values);
  ASSERT_EQ(Values.Count(), 2);
  EXPECT_EQ(Values.Strings(0), QStringLiteral("#3"));
  EXPECT_EQ(TextOf(Ini), Text);
}

TEST_F(VuIniText, MultiStringElementsAppendWhateverTheirIndex) {
  // Indexes are not positions: L[5] is appended after L[0], and saving renumbers them 0 and 1.
  // M[x] has no numeric index and loads as a plain string value M.
  LoadText(Ini, QStringLiteral("[K]\r\nL[0]=first\r\nL[5]=second\r\nM[x]=plain\r\n"));
  TStringList L;
  EXPECT_TRUE(Ini.ReadMultiString(QStringLiteral("\\K"), QStringLiteral("L"), L));
  EXPECT_EQ(L.ToStringList(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
  EXPECT_EQ(Ini.GetValueType(QStringLiteral("\\K"), QStringLiteral("M")), evtString);
  EXPECT_TRUE(TextOf(Ini).contains(QStringLiteral("L[0]=first\r\nL[1]=second\r\n")));
}

TEST_F(VuIniText, ALaterLineOfTheSameNameReplacesTheValue) {
  // A=text replaces the integer A. The flat L replaces the multi-string, and L[0]=y then starts a
  // new one, so only y is left.
  LoadText(Ini, QStringLiteral("A=1\r\nL[0]=x\r\nA=text\r\nL=flat\r\nL[0]=y\r\n"));
  String S;
  Ini.ReadString(String(), QStringLiteral("A"), S, String());
  EXPECT_EQ(S, QStringLiteral("text"));
  TStringList L;
  Ini.ReadMultiString(String(), QStringLiteral("L"), L);
  EXPECT_EQ(L.ToStringList(), QStringList{QStringLiteral("y")});
}

TEST_F(VuIniText, CommentsEndLinesOutsideQuotes) {
  LoadText(Ini, QStringLiteral("; a comment line\r\n"
                               "[K] ; note\r\n"
                               "Url=http://host;port\r\n"
                               "Quoted=\"a;b=c\" ;tail\r\n"
                               "[Open\r\n"
                               "X=1\r\n"));
  String S;
  Ini.ReadString(QStringLiteral("\\K"), QStringLiteral("Url"), S, String());
  EXPECT_EQ(S, QStringLiteral("http://host"));
  Ini.ReadString(QStringLiteral("\\K"), QStringLiteral("Quoted"), S, String());
  EXPECT_EQ(S, QStringLiteral("\"a;b=c\" "));
  EXPECT_TRUE(Ini.ValueExists(QStringLiteral("\\Open"), QStringLiteral("X")));
}

TEST_F(VuIniText, TrimSpacesTrimsLinesNamesAndValues) {
  Ini.SetTrimSpaces(true);
  // With TrimSpaces set, the blanks around the header, the name and the value are dropped, so Name
  // reads back as value.
  LoadText(Ini, QStringLiteral("   [K]  \r\n  Name  =  value  \r\n"));
  String S;
  EXPECT_TRUE(Ini.ReadString(QStringLiteral("\\K"), QStringLiteral("Name"), S, String()));
  EXPECT_EQ(S, QStringLiteral("value"));
}

TEST_F(VuIniText, SectionsThatCannotBeOpenedLoseTheirValuesOnly) {
  // [A\\B] has an empty segment, so no key is made and Lost is discarded, but loading carries on
  // with [C].
  LoadText(Ini, QStringLiteral("[A\\\\B]\r\nLost=1\r\n[C]\r\nKept=2\r\n"));
  EXPECT_FALSE(Ini.KeyExists(QStringLiteral("\\A")));
  EXPECT_TRUE(Ini.ValueExists(QStringLiteral("\\C"), QStringLiteral("Kept")));
}

TEST_F(VuIniText, SimpleModeWritesBooleansAsDigitsAndKeepsSectionNamesWhole) {
  // Outside simple mode the section builds the branch \a\b.
  LoadText(Ini, QStringLiteral("[a\\b]\r\nF=true\r\n"));
  EXPECT_TRUE(Ini.KeyExists(QStringLiteral("\\a\\b")));
  Ini.SetSimple(true);
  // The text form names the parent section too, so it becomes a key of its own.
  ASSERT_EQ(Ini.Root()->ChildCount(), 2);
  EXPECT_EQ(Ini.Root()->Child(1)->ValueName(), QStringLiteral("a\\b"));
  // Simple mode writes true as 1 and keeps the section name a\b whole.
  EXPECT_TRUE(TextOf(Ini).contains(QStringLiteral("[a\\b]\r\nF=1\r\n")));
  // Switching back splits a\b into a branch again, and F still reads as true.
  Ini.SetSimple(false);
  EXPECT_TRUE(Ini.KeyExists(QStringLiteral("\\a\\b")));
  bool F = false;
  EXPECT_TRUE(Ini.ReadBool(QStringLiteral("\\a\\b"), QStringLiteral("F"), F, false));
  EXPECT_TRUE(F);
}

TEST_F(VuIniText, StreamsRoundTripInEveryEncoding) {
  const String Name = QStringLiteral("Caption \u00E9\u4E2D");
  Ini.WriteString(QStringLiteral("\\K"), QStringLiteral("S"), Name);
  // Each encoding must round trip a string with non-Latin characters; the stream is rewound before
  // loading.
  for (TVuIniEncoding E : {ieDefault, ieUTF8, ieUnicode}) {
    SCOPED_TRACE(int(E));
    TMemoryStream S;
    Ini.SaveToStream(S, E);
    TVuIniFile Copy;
    S.SetPosition(0);
    Copy.LoadFromStream(S, E);
    String Got;
    Copy.ReadString(QStringLiteral("\\K"), QStringLiteral("S"), Got, String());
    EXPECT_EQ(Got, Name);
  }
}
