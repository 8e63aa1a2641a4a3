/*
 * Runs TVuIniFile with UseRegistry set, so keys and values go to TRegistry below Path
 * \SOFTWARE\VuTest instead of to memory. The registry is held in a registry.json file inside the
 * fixture's temporary directory. The tests cover type round trips read through a second store, key
 * placement, enumeration, clearing rules, the calls that raise EVuIniError in this mode, deletes,
 * renames and copies.
 */
#include "controls/VuIniTestSupport.h"

#include "platform/controls/Registry.h"

class VuIniRegistry : public VuIniTest {
 protected:
  VuIniRegistry() {
    // Each test builds a new fixture with its own temporary directory, so each starts from an
    // empty registry file.
    TRegistry::SetStoreFileName(FilePath("registry.json"));
    Ini.SetPath(QStringLiteral("\\SOFTWARE\\VuTest"));
    Ini.SetUseRegistry(true);
  }
};

TEST_F(VuIniRegistry, EveryTypeRoundTrips) {
  TStringList Lines;
  Lines.Add(QStringLiteral("a"));
  Lines.Add(QStringLiteral("b"));
  ASSERT_TRUE(Ini.WriteBool(QStringLiteral("\\K"), QStringLiteral("B"), true));
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("I"), -9);
  Ini.WriteString(QStringLiteral("\\K"), QStringLiteral("S"), QStringLiteral("text"));
  Ini.WriteDouble(QStringLiteral("\\K"), QStringLiteral("D"), 0.125);
  Ini.WriteBinary(QStringLiteral("\\K"), QStringLiteral("Bin"), 2, "\x01\xFF");
  Ini.WriteMultiString(QStringLiteral("\\K"), QStringLiteral("M"), Lines);

  TVuIniFile Other;  // a second store over the same registry
  Other.SetPath(QStringLiteral("\\SOFTWARE\\VuTest"));
  Other.SetUseRegistry(true);
  bool B = false;
  Integer I = 0;
  String S;
  double D = 0;
  TStringList M;
  // Reading through Other shows the values reached the registry rather than staying inside Ini.
  EXPECT_TRUE(Other.ReadBool(QStringLiteral("\\K"), QStringLiteral("B"), B, false));
  EXPECT_TRUE(Other.ReadInteger(QStringLiteral("\\K"), QStringLiteral("I"), I, 0));
  EXPECT_TRUE(Other.ReadString(QStringLiteral("\\K"), QStringLiteral("S"), S, String()));
  EXPECT_TRUE(Other.ReadDouble(QStringLiteral("\\K"), QStringLiteral("D"), D, 0));
  EXPECT_TRUE(Other.ReadMultiString(QStringLiteral("\\K"), QStringLiteral("M"), M));
  EXPECT_TRUE(B);
  EXPECT_EQ(I, -9);
  EXPECT_EQ(S, QStringLiteral("text"));
  EXPECT_EQ(D, 0.125);
  EXPECT_EQ(M.ToStringList(), Lines.ToStringList());
  char Buffer[2];
  Integer Len = 2;
  // Len 2 matches the two bytes written, so the buffer is large enough and the read succeeds.
  EXPECT_TRUE(Other.ReadBinary(QStringLiteral("\\K"), QStringLiteral("Bin"), Len, Buffer));
  EXPECT_EQ(Buffer[1], '\xFF');
  // A double written this way is reported as binary when read back from the registry, though
  // ReadDouble still gives 0.125.
  EXPECT_EQ(Other.GetValueType(QStringLiteral("\\K"), QStringLiteral("D")), evtBinary);
}

TEST_F(VuIniRegistry, KeysLiveBelowThePath) {
  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("\\A\\B"), true));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\A\\B"));
  TRegistry R;
  // Store key \A\B sits at Path followed by the key in the registry.
  EXPECT_TRUE(R.KeyExists(QStringLiteral("\\SOFTWARE\\VuTest\\A\\B")));
  EXPECT_TRUE(Ini.KeyExists(QStringLiteral("\\A")));
  EXPECT_FALSE(Ini.OpenKey(QStringLiteral("Missing"), false));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\A\\B"));
}

TEST_F(VuIniRegistry, EnumValuesLeavesOutNamesThatAreKeys) {
  // Both is a value and also a subkey of \K. EnumValues lists only Plain, and Both appears only
  // among the subkeys.
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("Both"), 1);
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("Plain"), 2);
  Ini.OpenKey(QStringLiteral("\\K\\Both"), true);
  TStringList L;
  EXPECT_TRUE(Ini.EnumValues(QStringLiteral("\\K"), L));
  EXPECT_EQ(L.ToStringList(), QStringList{QStringLiteral("Plain")});
  EXPECT_TRUE(Ini.EnumSubKeys(QStringLiteral("\\K"), L));
  EXPECT_EQ(L.ToStringList(), QStringList{QStringLiteral("Both")});
  EXPECT_EQ(Ini.SubKeysCount(QStringLiteral("\\K")), 1);
  // A missing key counts -1.
  EXPECT_EQ(Ini.ValuesCount(QStringLiteral("\\Nowhere")), -1);
}

TEST_F(VuIniRegistry, ClearIsRefusedButClearKeyWorks) {
  Ini.WriteInteger(QStringLiteral("\\K\\Sub"), QStringLiteral("N"), 1);
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("N"), 1);
  // Clear must throw EVuIniError with this message; reaching the next line means it returned.
  try {
    Ini.Clear();
    ADD_FAILURE() << "Clear must raise";
  } catch (const EVuIniError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Clearing the whole registry is not allowed. Use ClearKey instead."));
  }
  // The current key \K\Sub lies inside the cleared key, so it moves up to \K once Sub is gone.
  Ini.OpenKey(QStringLiteral("\\K\\Sub"), false);
  EXPECT_TRUE(Ini.ClearKey(QStringLiteral("\\K")));
  EXPECT_EQ(Ini.SubKeysCount(QStringLiteral("\\K")), 0);
  EXPECT_EQ(Ini.ValuesCount(QStringLiteral("\\K")), 0);
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\K"));
}

TEST_F(VuIniRegistry, InMemoryOperationsAreRefused) {
  struct Case {
    std::function<void()> Call;
    const char* Message;
  } Cases[] = {
      {[&] { Ini.CreateValue(String(), QStringLiteral("V")); },
       "CreateValue method is not available when using registry."},
      {[&] { Ini.GetValueEntry(String(), QStringLiteral("V")); },
       "GetValueEntry method is not available when using registry."},
      {[&] { Ini.MoveEntry(String(), QStringLiteral("V"), QStringLiteral("\\X")); },
       "MoveEntry method is not available when using registry."},
      {[&] { Ini.SetValueType(String(), QStringLiteral("V"), evtInt); },
       "SetValueType method is not available when using registry."},
  };
  for (const Case& C : Cases) {
    try {
      C.Call();
      ADD_FAILURE() << C.Message;
    } catch (const EVuIniError& E) {
      EXPECT_EQ(E.Message(), QLatin1String(C.Message));
    }
  }
}

TEST_F(VuIniRegistry, DeletingAnAncestorMovesTheCurrentKeyUp) {
  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("\\A\\B\\C"), true));
  // As in memory, deleting \A\B moves the current key up to \A, and deleting the root is refused.
  EXPECT_TRUE(Ini.Delete(QStringLiteral("\\A\\B"), String()));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\A"));
  EXPECT_FALSE(Ini.Delete(QStringLiteral("\\"), String()));
}

TEST_F(VuIniRegistry, RenamesAndCopies) {
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("N"), 3);
  EXPECT_TRUE(Ini.RenameValue(QStringLiteral("\\K"), QStringLiteral("N"), QStringLiteral("M")));
  EXPECT_FALSE(Ini.ValueExists(QStringLiteral("\\K"), QStringLiteral("N")));
  // The copy is made before \K is renamed to \L, so both \L and \Copy hold 3.
  EXPECT_TRUE(Ini.CopyValue(QStringLiteral("\\K"), QStringLiteral("M"), QStringLiteral("\\Copy")));
  EXPECT_TRUE(Ini.RenameKey(QStringLiteral("\\K"), QStringLiteral("L")));
  Integer N = 0;
  EXPECT_TRUE(Ini.ReadInteger(QStringLiteral("\\L"), QStringLiteral("M"), N, 0));
  EXPECT_EQ(N, 3);
  EXPECT_TRUE(Ini.ReadInteger(QStringLiteral("\\Copy"), QStringLiteral("M"), N, 0));
}
