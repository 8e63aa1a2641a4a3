/*
 * Tests how TVuIniFile converts a stored value when it is read back as another type. StoredValues
 * holds one writer per stored type, in the order of ConversionTable's Expected columns.
 * ConversionTable writes each into a fresh store and reads it through each Read call. The other
 * tests cover string parsing, locale separators, integer range, binary buffers, missing values,
 * SetValueType, and the colour and rectangle helpers.
 */
#include "controls/VuIniTestSupport.h"

#include <functional>

namespace {

const String K = QStringLiteral("\\K");
const String V = QStringLiteral("V");

// One stored value of each type.
struct Stored {
  const char* Name;
  std::function<void(TVuIniFile&)> Write;
};

// Built once as a function-local static. The order Boolean, Integer, String, MultiString, Binary,
// Double is the column order of Expected, so the two must change together.
const std::vector<Stored>& StoredValues() {
  static const std::vector<Stored> Values = {
      {"Boolean", [](TVuIniFile& I) { I.WriteBool(K, V, true); }},
      {"Integer", [](TVuIniFile& I) { I.WriteInteger(K, V, 7); }},
      {"String", [](TVuIniFile& I) { I.WriteString(K, V, QStringLiteral("12")); }},
      {"MultiString", [](TVuIniFile& I) {
         TStringList L;
         L.Add(QStringLiteral("a"));
         L.Add(QStringLiteral("b"));
         I.WriteMultiString(K, V, L);
       }},
      {"Binary", [](TVuIniFile& I) { I.WriteBinary(K, V, 2, "\x01\xFF"); }},
      {"Double", [](TVuIniFile& I) { I.WriteDouble(K, V, 2.5); }},
  };
  return Values;
}

}  // namespace

using VuIniValues = VuIniTest;

// Every cell of the conversion table: whether the read answers true and what
// it gives back (the default when it answers false).
TEST_F(VuIniValues, ConversionTable) {
  struct Row {
    const char* Read;
    std::function<String(TVuIniFile&, bool&)> Do;
    const char* Expected[6];  // Boolean, Integer, String, MultiString, Binary, Double; "-" = false
  };
  const Row Rows[] = {
      {"ReadBool",
       [](TVuIniFile& I, bool& Ok) {
         bool B = false;
         Ok = I.ReadBool(K, V, B, false);
         return QString::number(B);
       },
       {"1", "1", "-", "-", "-", "-"}},
      {"ReadInteger",
       [](TVuIniFile& I, bool& Ok) {
         Integer N = 0;
         Ok = I.ReadInteger(K, V, N, -1);
         return QString::number(N);
       },
       {"1", "7", "12", "-", "-", "2"}},  // 2.5 rounds half to even
      {"ReadString",
       [](TVuIniFile& I, bool& Ok) {
         String S;
         Ok = I.ReadString(K, V, S, QStringLiteral("def"));
         return S;
       },
       {"True", "7", "12", "a\r\nb", "5655 2 01 FF ", "2.5"}},
      {"ReadDouble",
       [](TVuIniFile& I, bool& Ok) {
         double D = 0;
         Ok = I.ReadDouble(K, V, D, -1);
         return QString::number(D);
       },
       {"-", "7", "12", "-", "-", "2.5"}},
      {"ReadMultiString",
       [](TVuIniFile& I, bool& Ok) {
         TStringList L;
         Ok = I.ReadMultiString(K, V, L);
         return L.ToStringList().join(u'|');
       },
       {"-", "-", "12", "a|b", "-", "-"}},
  };
  // Each cell gets a fresh store holding only V under K. When a read must fail, its output is
  // compared with the same read on an empty store, which gives back the default.
  for (const Row& R : Rows) {
    for (size_t T = 0; T < StoredValues().size(); ++T) {
      SCOPED_TRACE(std::string(R.Read) + " of " + StoredValues()[T].Name);
      TVuIniFile Store;
      StoredValues()[T].Write(Store);
      bool Ok = false;
      String Got = R.Do(Store, Ok);
      if (QLatin1String(R.Expected[T]) == QLatin1String("-")) {
        EXPECT_FALSE(Ok);
        TVuIniFile Empty;
        bool Unused = false;
        EXPECT_EQ(Got, R.Do(Empty, Unused)) << "the default must be given back";
      } else {
        EXPECT_TRUE(Ok);
        EXPECT_EQ(Got, QLatin1String(R.Expected[T]));
      }
    }
  }
}

TEST_F(VuIniValues, StringConversionsFollowTheirOwnParsers) {
  // 12x is not a whole integer, so the read fails and N gets the default 3; $1F parses as hex,
  // giving 31.
  Ini.WriteString(K, V, QStringLiteral("12x"));
  Integer N = 0;
  EXPECT_FALSE(Ini.ReadInteger(K, V, N, 3));
  EXPECT_EQ(N, 3);
  Ini.WriteString(K, V, QStringLiteral("$1F"));
  EXPECT_TRUE(Ini.ReadInteger(K, V, N, 3));
  EXPECT_EQ(N, 31);

  // Doubles in strings always use ".", whatever the locale says.
  FormatSettings().DecimalSeparator = u',';
  double D = 0;
  Ini.WriteString(K, V, QStringLiteral("1.25"));
  EXPECT_TRUE(Ini.ReadDouble(K, V, D, 0));
  EXPECT_EQ(D, 1.25);
  Ini.WriteString(K, V, QStringLiteral("1,25"));
  EXPECT_FALSE(Ini.ReadDouble(K, V, D, 0));
  // ...while reading a double as a string uses the locale's separator.
  Ini.WriteDouble(K, V, 1.25);
  String S;
  Ini.ReadString(K, V, S, String());
  EXPECT_EQ(S, QStringLiteral("1,25"));
}

TEST_F(VuIniValues, DoublesOutsideTheIntegerRangeDoNotConvert) {
  Integer N = 0;
  // 1e12 lies outside the Integer range, so the read fails and gives the default; -3.5 rounds half
  // to even, giving -4.
  Ini.WriteDouble(K, V, 1e12);
  EXPECT_FALSE(Ini.ReadInteger(K, V, N, 4));
  EXPECT_EQ(N, 4);
  Ini.WriteDouble(K, V, -3.5);
  EXPECT_TRUE(Ini.ReadInteger(K, V, N, 4));
  EXPECT_EQ(N, -4);
}

TEST_F(VuIniValues, ReadBinaryAsksForALargeEnoughBuffer) {
  Ini.WriteBinary(K, V, 3, "abc");
  char Buffer[8] = {};
  // Len 2 is below the 3 stored bytes, so the read fails, leaves Buffer untouched and sets Len to
  // the size needed. With Len 8 it copies 3 bytes and sets Len to 3.
  Integer Len = 2;
  EXPECT_FALSE(Ini.ReadBinary(K, V, Len, Buffer));
  EXPECT_EQ(Len, 3);
  EXPECT_EQ(Buffer[0], 0);
  Len = 8;
  EXPECT_TRUE(Ini.ReadBinary(K, V, Len, Buffer));
  EXPECT_EQ(Len, 3);
  EXPECT_EQ(std::string(Buffer, 3), "abc");
}

TEST_F(VuIniValues, MissingValuesAndUnopenableKeysAnswerFalse) {
  String S;
  EXPECT_FALSE(Ini.ReadString(K, V, S, QStringLiteral("def")));
  EXPECT_EQ(S, QStringLiteral("def"));
  // \A\\B cannot be opened, so the write fails without creating \A.
  EXPECT_FALSE(Ini.WriteInteger(QStringLiteral("\\A\\\\B"), V, 1));
  EXPECT_EQ(Ini.Root()->ChildCount(), 0);
  // Sub is a subkey of K, not a value, so the read, the existence check and the type query by that
  // name all miss.
  Ini.OpenKey(QStringLiteral("\\K\\Sub"), true);
  EXPECT_FALSE(Ini.ReadString(K, QStringLiteral("Sub"), S, String())) << "a key is not a value";
  EXPECT_FALSE(Ini.ValueExists(K, QStringLiteral("Sub")));
  EXPECT_EQ(Ini.GetValueType(K, QStringLiteral("Sub")), evtUnknown);
}

TEST_F(VuIniValues, SetValueTypeLeavesAnEmptyValueOfTheNewType) {
  Ini.WriteString(K, V, QStringLiteral("text"));
  // Changing the type drops the text, so the integer read succeeds with 0 instead of the default
  // 5.
  Ini.SetValueType(K, V, evtInt);
  EXPECT_EQ(Ini.GetValueType(K, V), evtInt);
  Integer N = 5;
  EXPECT_TRUE(Ini.ReadInteger(K, V, N, 5));
  EXPECT_EQ(N, 0);
}

TEST_F(VuIniValues, ColoursAndRectanglesTravelAsStrings) {
  Ini.WriteColor(K, QStringLiteral("C"), 0x00FF8000);
  Ini.WriteRect(K, QStringLiteral("R"), TRect(1, -2, 30, 40));
  EXPECT_EQ(Ini.GetValueType(K, QStringLiteral("R")), evtString);
  Integer C = 0;
  TRect R;
  EXPECT_TRUE(Ini.ReadColor(K, QStringLiteral("C"), C, 0));
  EXPECT_EQ(C, 0x00FF8000);
  EXPECT_TRUE(Ini.ReadRect(K, QStringLiteral("R"), R, TRect()));
  EXPECT_EQ(R, TRect(1, -2, 30, 40));
  // A rectangle string with a part that is not a number fails to read and leaves R at the given
  // default.
  Ini.WriteString(K, QStringLiteral("R"), QStringLiteral("1,2,x,4"));
  EXPECT_FALSE(Ini.ReadRect(K, QStringLiteral("R"), R, TRect(9, 9, 9, 9)));
  EXPECT_EQ(R, TRect(9, 9, 9, 9));
}
