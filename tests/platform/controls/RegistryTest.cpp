/*
 * Checks TRegistry against a store kept in a JSON file inside a temporary directory. The fixture's
 * constructor points the store at that file before each test body runs. Tests open, create and
 * delete keys by absolute and relative paths, and write and read typed values. They reload the
 * store from the file with SetStoreFileName to check that data persists per root key, move
 * branches, and load a malformed file.
 */
#include "platform/controls/Registry.h"
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

class RegistryTest : public ::testing::Test {
 protected:
  // Dir is a member and is built before the constructor body runs, so StoreFile already names a
  // path inside it.
  RegistryTest() { TRegistry::SetStoreFileName(StoreFile()); }
  String StoreFile() const { return Dir.filePath(QStringLiteral("registry.json")); }
  QTemporaryDir Dir;
};

TEST_F(RegistryTest, KeysAreCreatedOpenedAndDeleted) {
  TRegistry R;
  // Without the create flag, opening a missing key fails.
  EXPECT_FALSE(R.OpenKey(QStringLiteral("\\Software\\Vendor"), false));
  EXPECT_TRUE(R.OpenKey(QStringLiteral("\\Software\\Vendor"), true));
  EXPECT_EQ(R.CurrentPath(), QStringLiteral("Software\\Vendor"));
  EXPECT_TRUE(R.CreateKey(QStringLiteral("Child")));  // relative to the open key
  // Key names are matched regardless of case, and a leading backslash makes the path absolute
  // rather than relative to the open key.
  EXPECT_TRUE(R.KeyExists(QStringLiteral("\\software\\VENDOR\\child")));
  // The doubled backslash leaves an empty key name in the path, so the open fails even with create
  // set.
  EXPECT_FALSE(R.OpenKey(QStringLiteral("\\A\\\\B"), true));
  EXPECT_TRUE(R.HasSubKeys());

  TStringList Names;
  R.GetKeyNames(Names);
  EXPECT_EQ(Names.ToStringList(), QStringList{QStringLiteral("Child")});

  // Deleting the branch the open key lies in closes it.
  EXPECT_TRUE(R.OpenKey(QStringLiteral("Child"), false));
  // The open key Software\Vendor\Child lies inside the deleted branch, so it is closed and
  // CurrentPath becomes empty.
  EXPECT_TRUE(R.DeleteKey(QStringLiteral("\\Software")));
  EXPECT_EQ(R.CurrentPath(), String());
  EXPECT_FALSE(R.KeyExists(QStringLiteral("\\Software")));
}

TEST_F(RegistryTest, ValuesKeepTheirType) {
  TRegistry R;
  ASSERT_TRUE(R.OpenKey(QStringLiteral("\\V"), true));
  R.WriteString(QStringLiteral("S"), QStringLiteral("text"));
  R.WriteInteger(QStringLiteral("I"), -4);
  R.WriteBinaryData(QStringLiteral("B"), "\x01\x02", 2);
  TStringList Lines;
  Lines.Add(QStringLiteral("a"));
  Lines.Add(QStringLiteral("b"));
  R.WriteMultiString(QStringLiteral("M"), Lines);

  EXPECT_EQ(R.GetDataType(QStringLiteral("S")), rdString);
  EXPECT_EQ(R.GetDataType(QStringLiteral("I")), rdInteger);
  EXPECT_EQ(R.GetDataType(QStringLiteral("B")), rdBinary);
  EXPECT_EQ(R.GetDataType(QStringLiteral("M")), rdMultiString);
  EXPECT_EQ(R.GetDataType(QStringLiteral("none")), rdUnknown);
  // Value names are matched regardless of case, so "s" finds "S".
  EXPECT_EQ(R.ReadString(QStringLiteral("s")), QStringLiteral("text"));
  EXPECT_EQ(R.ReadInteger(QStringLiteral("I")), -4);
  char Buffer[4] = {};
  // ReadBinaryData returns the number of bytes copied. A buffer smaller than the value throws
  // rather than truncating.
  EXPECT_EQ(R.ReadBinaryData(QStringLiteral("B"), Buffer, 4), 2);
  EXPECT_EQ(Buffer[1], 2);
  EXPECT_THROW(R.ReadBinaryData(QStringLiteral("B"), Buffer, 1), ERegistryException);
  // Reading a value as a different type throws, while a missing string value reads as empty.
  EXPECT_THROW(R.ReadInteger(QStringLiteral("S")), ERegistryException);
  EXPECT_EQ(R.ReadString(QStringLiteral("none")), String());

  TStringList Names;
  R.GetValueNames(Names);
  EXPECT_EQ(Names.Count(), 4);
  EXPECT_TRUE(R.DeleteValue(QStringLiteral("S")));
  EXPECT_FALSE(R.ValueExists(QStringLiteral("S")));
}

TEST_F(RegistryTest, TheStoreOutlivesTheObjectsThroughItsFile) {
  {
    TRegistry R;
    R.SetRootKey(HKEY_LOCAL_MACHINE);
    R.OpenKey(QStringLiteral("\\Persist"), true);
    R.WriteInteger(QStringLiteral("N"), 42);
  }
  // Setting the file name again reloads the store, so the value below must come from the file the
  // first object wrote.
  TRegistry::SetStoreFileName(StoreFile());  // reload from the file
  TRegistry R;
  EXPECT_FALSE(R.KeyExists(QStringLiteral("\\Persist")));  // other root
  R.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(R.OpenKey(QStringLiteral("\\Persist"), false));
  EXPECT_EQ(R.ReadInteger(QStringLiteral("N")), 42);
}

TEST_F(RegistryTest, MoveKeyCopiesTheBranch) {
  TRegistry R;
  R.OpenKey(QStringLiteral("\\From\\Sub"), true);
  R.WriteInteger(QStringLiteral("N"), 1);
  // With the last argument true, the source branch is removed after it is copied, values included.
  R.MoveKey(QStringLiteral("\\From"), QStringLiteral("\\To"), true);
  EXPECT_FALSE(R.KeyExists(QStringLiteral("\\From")));
  ASSERT_TRUE(R.OpenKey(QStringLiteral("\\To\\Sub"), false));
  EXPECT_EQ(R.ReadInteger(QStringLiteral("N")), 1);
  R.MoveKey(QStringLiteral("\\To"), QStringLiteral("\\To\\Sub\\Inner"), true);  // into itself: refused
  EXPECT_TRUE(R.KeyExists(QStringLiteral("\\To\\Sub")));
}

TEST_F(RegistryTest, AMalformedStoreFileReadsAsEmpty) {
  {
    QFile F(StoreFile());
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // The file has a name that is a number, an unknown value type and unterminated JSON. The store
    // must then load as empty and still accept new keys.
    F.write("{\"HKEY_CURRENT_USER\": {\"keys\": [{\"name\": 5}, {\"name\": \"K\", \"values\": "
            "[{\"name\": \"V\", \"type\": \"bogus\"}]}]}, \"trailing garbage");
  }
  TRegistry::SetStoreFileName(StoreFile());
  TRegistry R;
  EXPECT_FALSE(R.KeyExists(QStringLiteral("\\K")));
  EXPECT_TRUE(R.OpenKey(QStringLiteral("\\K"), true));
}
