/*
 * Exercises the key tree of an in-memory TVuIniFile: opening keys by absolute or relative path,
 * name matching, the path helpers, nesting limits, deletion, enumeration, copy, move, rename and
 * clearing. Each test starts from the fixture's fresh store, whose current key is the root "\".
 * Most steps check both the answer of a call and where the current key ends up afterwards, because
 * later relative calls resolve against it.
 */
#include "controls/VuIniTestSupport.h"

using VuIniKeys = VuIniTest;

TEST_F(VuIniKeys, OpeningAnAbsolutePathCreatesEveryKeyOnTheWay) {
  EXPECT_TRUE(Ini.OpenKey(QStringLiteral("\\A\\B"), true));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\A\\B"));
  EXPECT_TRUE(Ini.KeyExists(QStringLiteral("\\A")));
  EXPECT_TRUE(Ini.Modified());

  // With create false a missing child fails, and both the current key and the child count of the
  // current entry stay as they were.
  EXPECT_FALSE(Ini.OpenKey(QStringLiteral("C"), false));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\A\\B"));
  EXPECT_EQ(Ini.CurEntry()->ChildCount(), 0);

  EXPECT_TRUE(Ini.OpenKey(QStringLiteral("C\\"), true));  // relative, trailing delimiter dropped
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\A\\B\\C"));
  // A lone delimiter names the root, so it opens without creating anything and becomes current.
  EXPECT_TRUE(Ini.OpenKey(QStringLiteral("\\"), false));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\"));
}

TEST_F(VuIniKeys, EmptyOrBlankNamesFailWithoutCreatingAnything) {
  // Each path has an empty or all-blank segment, and the whole path is rejected before anything is
  // created. Even "\A\\B", whose first segment is valid, leaves the root with no children and the
  // current key at the root.
  for (const char* Key : {"\\A\\\\B", "\\\\A", "A\\\\", "\\A\\  \\B"}) {
    SCOPED_TRACE(Key);
    EXPECT_FALSE(Ini.OpenKey(QLatin1String(Key), true));
    EXPECT_EQ(Ini.Root()->ChildCount(), 0);
    EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\"));
  }
}

TEST_F(VuIniKeys, NamesMatchWithoutCaseAndOuterBlanks) {
  ASSERT_TRUE(Ini.WriteInteger(QStringLiteral("\\Grid"), QStringLiteral("Width"), 5));
  Integer V = 0;
  // Both the key and the value name match without case and after trimming outer blanks, so " gRID
  // " finds Grid and no second root child is made.
  EXPECT_TRUE(Ini.ReadInteger(QStringLiteral("\\ gRID "), QStringLiteral("  WIDTH"), V, 0));
  EXPECT_EQ(V, 5);
  EXPECT_EQ(Ini.Root()->ChildCount(), 1);
}

TEST_F(VuIniKeys, PathHelpers) {
  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("\\A\\B"), true));
  // Each row gives a key argument and the expected full path, own name and parent, resolved
  // against the current key \A\B. An empty key means the current key itself, and the root has an
  // empty own name and parent.
  struct Case {
    const char *Key, *Full, *Own, *Parent;
  } Cases[] = {
      {"", "\\A\\B", "B", "\\A"},
      {"C", "\\A\\B\\C", "C", "\\A\\B"},
      {"C\\", "\\A\\B\\C", "C", "\\A\\B"},
      {"\\X", "\\X", "X", "\\"},
      {"\\", "\\", "", ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Key);
    EXPECT_EQ(Ini.FullKey(QLatin1String(C.Key)), QLatin1String(C.Full));
    EXPECT_EQ(Ini.OwnKey(QLatin1String(C.Key)), QLatin1String(C.Own));
    EXPECT_EQ(Ini.ParentKey(QLatin1String(C.Key)), QLatin1String(C.Parent));
  }
}

TEST_F(VuIniKeys, OperationsWithAKeyLeaveTheCurrentKeyAlone) {
  // Calls that take a key open it only for that call, so the current key \Home survives a write
  // that creates \Other\Deep, a read of it and a lookup of a missing key.
  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("\\Home"), true));
  Ini.WriteString(QStringLiteral("\\Other\\Deep"), QStringLiteral("V"), QStringLiteral("x"));
  String S;
  Ini.ReadString(QStringLiteral("\\Other\\Deep"), QStringLiteral("V"), S, String());
  Ini.ValueExists(QStringLiteral("\\Missing"), QStringLiteral("V"));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\Home"));
  EXPECT_EQ(S, QStringLiteral("x"));
}

TEST_F(VuIniKeys, SimpleModeKeepsKeysOneLevelDeep) {
  Ini.SetSimple(true);
  // In simple mode the path after the leading delimiter becomes one root child named a\b instead
  // of a two-level branch.
  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("\\a\\b"), true));
  EXPECT_EQ(Ini.Root()->ChildCount(), 1);
  EXPECT_EQ(Ini.Root()->Child(0)->ValueName(), QStringLiteral("a\\b"));
  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("c"), true));  // relative names are under the root too
  EXPECT_EQ(Ini.Root()->ChildCount(), 2);
}

TEST_F(VuIniKeys, NestingIsLimited) {
  String Deep;
  // Builds VuIniMaxKeyDepth + 1 segments of \k, one more than allowed.
  for (int I = 0; I < VuIniMaxKeyDepth + 1; ++I) Deep += QStringLiteral("\\k");
  // The oversized path fails as a whole, leaving no partial branch under the root.
  EXPECT_FALSE(Ini.OpenKey(Deep, true));
  EXPECT_EQ(Ini.Root()->ChildCount(), 0);
  // Dropping the first two characters removes one \k and leaves exactly VuIniMaxKeyDepth segments,
  // still an absolute path, which is accepted.
  EXPECT_TRUE(Ini.OpenKey(Deep.mid(2), true));
}

// Regression: deleting a key above the current one left the current key
// pointing at a freed entry.
TEST_F(VuIniKeys, DeletingAnAncestorMovesTheCurrentKeyToTheNearestLiveKey) {
  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("\\A\\B\\C"), true));
  // Deleting \A\B takes \A\B\C with it, so the current key falls back to \A, the nearest ancestor
  // still present, and the empty-key write below lands there.
  EXPECT_TRUE(Ini.Delete(QStringLiteral("\\A\\B"), String()));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\A"));
  EXPECT_TRUE(Ini.WriteInteger(String(), QStringLiteral("V"), 1));  // lands in \A
  EXPECT_TRUE(Ini.ValueExists(QStringLiteral("\\A"), QStringLiteral("V")));

  ASSERT_TRUE(Ini.OpenKey(QStringLiteral("\\A\\X\\Y"), true));
  // ClearKey removes the values and subkeys of \A, including the current \A\X\Y, while \A itself
  // survives and becomes current.
  EXPECT_TRUE(Ini.ClearKey(QStringLiteral("\\A")));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\A"));
  EXPECT_EQ(Ini.ValuesCount(QStringLiteral("\\A")), 0);

  EXPECT_TRUE(Ini.Delete(String(), String()));  // the current key itself
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\"));
  // The root itself is refused.
  EXPECT_FALSE(Ini.Delete(QStringLiteral("\\"), String()));
}

TEST_F(VuIniKeys, DeleteRemovesOneValueOrAWholeKey) {
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("A"), 1);
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("B"), 2);
  Ini.WriteInteger(QStringLiteral("\\K\\Sub"), QStringLiteral("C"), 3);
  // The first delete removes value A; the second finds nothing and answers false, so only B
  // remains.
  EXPECT_TRUE(Ini.Delete(QStringLiteral("\\K"), QStringLiteral("A")));
  EXPECT_FALSE(Ini.Delete(QStringLiteral("\\K"), QStringLiteral("A")));
  EXPECT_EQ(Ini.ValuesCount(QStringLiteral("\\K")), 1);
  // An empty value name deletes the whole key with its subkey Sub and value B. A missing key then
  // reports -1 subkeys rather than 0.
  EXPECT_TRUE(Ini.Delete(QStringLiteral("\\K"), String()));
  EXPECT_FALSE(Ini.KeyExists(QStringLiteral("\\K")));
  EXPECT_EQ(Ini.SubKeysCount(QStringLiteral("\\K")), -1);
}

TEST_F(VuIniKeys, EnumerationListsKeysAndValuesInStoredOrder) {
  // Values and subkeys are interleaved so that adding order differs from alphabetical order. Each
  // list comes back in adding order, with values and keys listed separately.
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("Z"), 1);
  Ini.OpenKey(QStringLiteral("\\K\\Second"), true);
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("A"), 2);
  Ini.OpenKey(QStringLiteral("\\K\\First"), true);
  TStringList L;
  EXPECT_TRUE(Ini.EnumSubKeys(QStringLiteral("\\K"), L));
  EXPECT_EQ(Names(L), (QStringList{QStringLiteral("Second"), QStringLiteral("First")}));
  EXPECT_TRUE(Ini.EnumValues(QStringLiteral("\\K"), L));
  EXPECT_EQ(Names(L), (QStringList{QStringLiteral("Z"), QStringLiteral("A")}));
  EXPECT_EQ(Ini.SubKeysCount(QStringLiteral("\\K")), 2);
  // A path with an empty segment cannot be opened, so enumeration answers false.
  EXPECT_FALSE(Ini.EnumValues(QStringLiteral("\\K\\\\X"), L));
}

TEST_F(VuIniKeys, CopyMoveAndRename) {
  Ini.WriteDouble(QStringLiteral("\\Src"), QStringLiteral("D"), 2.5);
  // The copy keeps the stored type, so 2.5 is still a double at \Dst; copying a missing value
  // fails.
  EXPECT_TRUE(Ini.CopyValue(QStringLiteral("\\Src"), QStringLiteral("D"), QStringLiteral("\\Dst")));
  EXPECT_EQ(Ini.GetValueType(QStringLiteral("\\Dst"), QStringLiteral("D")), evtDouble);
  EXPECT_FALSE(Ini.CopyValue(QStringLiteral("\\Src"), QStringLiteral("Missing"), QStringLiteral("\\Dst")));

  EXPECT_TRUE(Ini.MoveEntry(QStringLiteral("\\Src"), QStringLiteral("D"), QStringLiteral("\\Other")));
  EXPECT_FALSE(Ini.ValueExists(QStringLiteral("\\Src"), QStringLiteral("D")));
  EXPECT_TRUE(Ini.ValueExists(QStringLiteral("\\Other"), QStringLiteral("D")));
  // The name is taken at the destination: nothing moves.
  Ini.WriteInteger(QStringLiteral("\\Src"), QStringLiteral("D"), 1);
  EXPECT_FALSE(Ini.MoveEntry(QStringLiteral("\\Src"), QStringLiteral("D"), QStringLiteral("\\Other")));
  // A key cannot move into its own branch.
  Ini.OpenKey(QStringLiteral("\\Src\\Inner"), true);
  EXPECT_FALSE(Ini.MoveEntry(QStringLiteral("\\"), QStringLiteral("Src"), QStringLiteral("\\Src\\Inner")));
  EXPECT_FALSE(Ini.KeyExists(QStringLiteral("\\Src\\Inner\\Src")));
  // Moving the branch that holds the current key carries the current key along, so \Src\Inner
  // becomes \Other\Src\Inner.
  EXPECT_TRUE(Ini.MoveEntry(QStringLiteral("\\"), QStringLiteral("Src"), QStringLiteral("\\Other")));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\Other\\Src\\Inner"));

  EXPECT_TRUE(Ini.RenameKey(QStringLiteral("\\Other\\Src"), QStringLiteral("Moved")));
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\Other\\Moved\\Inner"));
  // D was moved into \Other earlier, so the key cannot take its name. The root cannot be renamed
  // at all.
  EXPECT_FALSE(Ini.RenameKey(QStringLiteral("\\Other\\Moved"), QStringLiteral("D")));  // taken by a value
  EXPECT_FALSE(Ini.RenameKey(QStringLiteral("\\"), QStringLiteral("Root")));
  EXPECT_TRUE(Ini.RenameValue(QStringLiteral("\\Other"), QStringLiteral("D"), QStringLiteral("E")));
  // After D is renamed to E the old name is gone, so a second rename of D fails.
  EXPECT_FALSE(Ini.RenameValue(QStringLiteral("\\Other"), QStringLiteral("D"), QStringLiteral("F")));
  double D = 0;
  EXPECT_TRUE(Ini.ReadDouble(QStringLiteral("\\Other"), QStringLiteral("E"), D, 0));
  EXPECT_EQ(D, 2.5);
}

TEST_F(VuIniKeys, LookupStaysRightInKeysWithManyValues) {
  // A key with 3000 values; after a rename, a delete and a write under a name differing only in
  // case, lookups by old name, new name and either case must all agree with the stored entries.
  for (int I = 0; I < 3000; ++I) Ini.WriteInteger(QStringLiteral("\\Big"), QStringLiteral("V%1").arg(I), I);
  Ini.RenameValue(QStringLiteral("\\Big"), QStringLiteral("V10"), QStringLiteral("Ten"));
  Ini.Delete(QStringLiteral("\\Big"), QStringLiteral("V20"));
  Ini.WriteInteger(QStringLiteral("\\Big"), QStringLiteral("v30"), -30);  // same value, other case
  Integer V = 0;
  EXPECT_FALSE(Ini.ReadInteger(QStringLiteral("\\Big"), QStringLiteral("V10"), V, -1));
  EXPECT_TRUE(Ini.ReadInteger(QStringLiteral("\\Big"), QStringLiteral("TEN"), V, -1));
  EXPECT_EQ(V, 10);
  EXPECT_FALSE(Ini.ValueExists(QStringLiteral("\\Big"), QStringLiteral("V20")));
  EXPECT_TRUE(Ini.ReadInteger(QStringLiteral("\\Big"), QStringLiteral("V30"), V, -1));
  EXPECT_EQ(V, -30);
  EXPECT_TRUE(Ini.ReadInteger(QStringLiteral("\\Big"), QStringLiteral("V2999"), V, -1));
  EXPECT_EQ(V, 2999);
  // 3000 written, one deleted, and the write to v30 replaced V30 rather than adding a value,
  // giving 2999.
  EXPECT_EQ(Ini.ValuesCount(QStringLiteral("\\Big")), 2999);
}

TEST_F(VuIniKeys, ClearEmptiesTheStore) {
  Ini.OpenKey(QStringLiteral("\\A\\B"), true);
  // Clear drops every key and resets the current key to the root.
  Ini.Clear();
  EXPECT_EQ(Ini.Root()->ChildCount(), 0);
  EXPECT_EQ(Ini.CurrentKey(), QStringLiteral("\\"));
}
