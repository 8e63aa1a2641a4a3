#include "controls/VuIniTestSupport.h"

namespace {

void FillAllTypes(TVuIniFile& Ini) {
  Ini.WriteBool(String(), QStringLiteral("B"), true);
  Ini.WriteInteger(QStringLiteral("\\A"), QStringLiteral("I"), -5);
  Ini.WriteString(QStringLiteral("\\A"), QStringLiteral("S"), QStringLiteral("text \u00E9"));
  Ini.WriteDouble(QStringLiteral("\\A\\B"), QStringLiteral("D"), 3.25);
  Ini.WriteBinary(QStringLiteral("\\A\\B"), QStringLiteral("Bin"), 3, "\x00\x01\x02");
  TStringList L;
  L.Add(QStringLiteral("one"));
  L.Add(String());
  Ini.WriteMultiString(QStringLiteral("\\C"), QStringLiteral("M"), L);
}

QByteArray BinaryOf(TVuIniFile& Ini) {
  TMemoryStream S;
  Ini.SaveToStream(S);
  return S.Bytes();
}

}  // namespace

class VuIniBinary : public VuIniTest {
 protected:
  VuIniBinary() { Ini.SetBinaryMode(true); }
  void Load(const QByteArray& Bytes) {
    TMemoryStream S;
    S.SetBytes(Bytes);
    Ini.LoadFromStream(S);
  }
};

TEST_F(VuIniBinary, RoundTripsEveryTypeAndTheKeyTree) {
  FillAllTypes(Ini);
  const QByteArray Saved = BinaryOf(Ini);
  TVuIniFile Copy;
  Copy.SetBinaryMode(true);
  TMemoryStream S;
  S.SetBytes(Saved);
  Copy.LoadFromStream(S);
  EXPECT_EQ(BinaryOf(Copy), Saved);
  double D = 0;
  EXPECT_TRUE(Copy.ReadDouble(QStringLiteral("\\A\\B"), QStringLiteral("D"), D, 0));
  EXPECT_EQ(D, 3.25);
  TStringList L;
  EXPECT_TRUE(Copy.ReadMultiString(QStringLiteral("\\C"), QStringLiteral("M"), L));
  EXPECT_EQ(L.Count(), 2);
}

TEST_F(VuIniBinary, RecordLayout) {
  Ini.WriteString(QStringLiteral("\\K"), QStringLiteral("N"), QStringLiteral("ab"));
  const QByteArray Expected(
      "\x01" "\x00\x00\x00\x00"                        // root key, empty path
      "\x01" "\x01\x00\x00\x00" "K\x00"                // key "K"
      "\x00" "\x01\x00\x00\x00" "N\x00"                // value "N"
      "\x03" "\x06\x00\x00\x00"                        // string, size 2 + 4
      "\x02\x00\x00\x00" "a\x00" "b\x00",
      1 + 4 + 1 + 4 + 2 + 1 + 4 + 2 + 1 + 4 + 4 + 4);
  EXPECT_EQ(BinaryOf(Ini).toHex(' '), Expected.toHex(' '));
}

// Every prefix of a valid stream and a set of targeted damages: each either
// loads or raises EReadError, and a failed load leaves the store as it was.
TEST_F(VuIniBinary, DamagedInputRaisesAndLeavesTheStoreAlone) {
  TVuIniFile Source;
  Source.SetBinaryMode(true);
  FillAllTypes(Source);
  const QByteArray Good = BinaryOf(Source);

  std::vector<QByteArray> Inputs;
  for (qsizetype N = 1; N < Good.size(); ++N) Inputs.push_back(Good.left(N));
  auto Patched = [&](qsizetype At, const QByteArray& With) {
    QByteArray B = Good;
    B.replace(At, With.size(), With);
    return B;
  };
  Inputs.push_back(Patched(1, QByteArray("\xFF\xFF\xFF\xFF", 4)));  // negative path length
  Inputs.push_back(Patched(1, QByteArray("\xFF\xFF\xFF\x7F", 4)));  // huge path length
  Inputs.push_back(Patched(0, QByteArray("\x07", 1)));              // unknown record
  Inputs.push_back(QByteArray("\x00\x01\x00\x00\x00V\x00\x09\x00\x00\x00\x00", 12));  // bad type
  Inputs.push_back(QByteArray("\x00\x01\x00\x00\x00V\x00\x02\x05\x00\x00\x00\x01\x00\x00\x00\x00", 17));
  Inputs.push_back(QByteArray("\x00\x01\x00\x00\x00V\x00\x05\x10\x00\x00\x00\xFF\xFF\xFF\x7F", 16));
  Inputs.push_back(QByteArray("\x00\x01\x00\x00\x00V\x00\x04\x09\x00\x00\x00\x01\x00\x00\x00X\x00", 18));

  Ini.WriteInteger(QStringLiteral("\\Before"), QStringLiteral("Kept"), 1);
  Ini.OpenKey(QStringLiteral("\\Before"), false);
  const QByteArray Before = BinaryOf(Ini);
  int Refused = 0;
  for (size_t I = 0; I < Inputs.size(); ++I) {
    SCOPED_TRACE(I);
    try {
      Load(Inputs[I]);
      // Some prefixes end on a record boundary and are whole stores.
      Ini.Clear();
      Ini.WriteInteger(QStringLiteral("\\Before"), QStringLiteral("Kept"), 1);
      Ini.OpenKey(QStringLiteral("\\Before"), false);
    } catch (const EReadError&) {
      ++Refused;
      EXPECT_EQ(BinaryOf(Ini), Before);
      EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\Before"));
    }
  }
  // Ten records: the nine proper prefixes that end after one of them load.
  EXPECT_EQ(Refused, int(Inputs.size()) - 9);
}

TEST_F(VuIniBinary, ValuesOfAKeyThatCannotBeOpenedAreSkipped) {
  const QByteArray Bytes(
      "\x01\x04\x00\x00\x00" "A\x00\\\x00\\\x00" "B\x00"  // "A\\B": empty name
      "\x00\x01\x00\x00\x00" "V\x00" "\x02\x04\x00\x00\x00" "\x07\x00\x00\x00"
      "\x01\x01\x00\x00\x00" "C\x00"
      "\x00\x01\x00\x00\x00" "W\x00" "\x02\x04\x00\x00\x00" "\x08\x00\x00\x00",
      13 + 16 + 7 + 16);
  Load(Bytes);
  Integer N = 0;
  EXPECT_FALSE(Ini.KeyExists(QStringLiteral("\\A")));
  EXPECT_TRUE(Ini.ReadInteger(QStringLiteral("\\C"), QStringLiteral("W"), N, 0));
  EXPECT_EQ(N, 8);
}

// Found by fuzzing: a key record whose path is a blank name matched the value
// of empty name, turned it into a key, and the store no longer saved to the
// bytes it was read from.
TEST_F(VuIniBinary, ABlankKeyNameIsRefusedLikeAnEmptyOne) {
  const QByteArray Bytes("\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00"  // value "": False
                         "\x01\x01\x00\x00\x00\x20\x00",                   // key " "
                         18);
  Load(Bytes);
  EXPECT_EQ(Ini.SubKeysCount(QStringLiteral("\\")), 0);
  EXPECT_EQ(Ini.GetValueType(QStringLiteral("\\"), String()), evtBoolean);
  const QByteArray Saved = BinaryOf(Ini);
  Load(Saved);
  EXPECT_EQ(BinaryOf(Ini), Saved);
}
