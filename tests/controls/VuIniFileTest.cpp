/*
 * Exercises a settings store whose contents live in a file named by SetPath. Save and Load run the
 * before and after events around the disk work, and Modified tracks unsaved changes. The text
 * format picks its encoding from the content, and lazy write decides whether each change reaches
 * the disk at once or only on Save or destruction. Save replaces the old file by renaming, and a
 * damaged file raises without touching the store. The fixture supplies Ini, FilePath and the
 * temporary folder Dir.
 */
#include "controls/VuIniTestSupport.h"

#include "platform/core/CodePage.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

QByteArray ReadAll(const String& Path) {
  QFile F(Path);
  // A file that cannot be opened reads as an empty array, so a missing file fails the "contains"
  // checks instead of crashing.
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void WriteAll(const String& Path, const QByteArray& Bytes) {
  QFile F(Path);
  // ASSERT inside a void helper returns only from the helper, so the calling test still runs and
  // reports its own failures.
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write(Bytes);
}

}  // namespace

using VuIniFiles = VuIniTest;

TEST_F(VuIniFiles, SaveAndLoadRunTheirEventsAroundTheWork) {
  std::vector<std::string> Calls;
  Ini.OnBeforeSave = [&](TObject*) { Calls.push_back("before save"); };
  // Recording Modified here shows it is already cleared when OnAfterSave runs: the expected entry
  // is "after save", not "after save, modified".
  Ini.OnAfterSave = [&](TObject*) { Calls.push_back(Ini.Modified() ? "after save, modified" : "after save"); };
  Ini.OnBeforeLoad = [&](TObject*) { Calls.push_back("before load"); };
  Ini.OnAfterLoad = [&](TObject*) { Calls.push_back("after load"); };
  Ini.SetPath(FilePath("store.ini"));
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("N"), 9);
  EXPECT_TRUE(Ini.Save());
  // Clear empties only the memory, so the later read of N can succeed only through Load.
  Ini.Clear();
  EXPECT_TRUE(Ini.Load());
  EXPECT_EQ(Calls, (std::vector<std::string>{"before save", "after save", "before load", "after load"}));
  Integer N = 0;
  EXPECT_TRUE(Ini.ReadInteger(QStringLiteral("\\K"), QStringLiteral("N"), N, 0));
  EXPECT_EQ(N, 9);
  EXPECT_FALSE(Ini.Modified());
}

TEST_F(VuIniFiles, WithoutAPathNothingIsLoadedOrSaved) {
  Ini.WriteInteger(String(), QStringLiteral("N"), 1);
  // Neither call has a file to use, so both return false and the value in memory stays.
  EXPECT_FALSE(Ini.Save());
  EXPECT_FALSE(Ini.Load());
  EXPECT_TRUE(Ini.ValueExists(String(), QStringLiteral("N")));
}

TEST_F(VuIniFiles, LoadingAMissingFileCreatesItEmpty) {
  Ini.WriteInteger(String(), QStringLiteral("N"), 1);
  Ini.SetPath(FilePath("new.ini"));
  // Loading a file that does not exist succeeds, creates the file empty and replaces the store
  // with that empty content, so the N written before is gone.
  EXPECT_TRUE(Ini.Load());
  EXPECT_TRUE(QFile::exists(FilePath("new.ini")));
  EXPECT_EQ(Ini.Root()->ChildCount(), 0);
}

TEST_F(VuIniFiles, FilesUseTheWesternCodePageUnlessTheTextNeedsMore) {
  Ini.SetPath(FilePath("cp.ini"));
  Ini.SetWarningMessage(String());
  Ini.WriteString(String(), QStringLiteral("S"), QStringLiteral("caf\u00E9"));
  Ini.Save();
  // "café" fits the western code page: "é" is the one byte E9, lines end in CR LF, and there is no
  // byte order mark.
  EXPECT_EQ(ReadAll(FilePath("cp.ini")), QByteArray("S=caf\xE9\r\n"));

  // Text the code page cannot hold is not turned into '?'.
  Ini.WriteString(String(), QStringLiteral("S"), QStringLiteral("\u4E2D\u6587"));
  Ini.Save();
  // Chinese text cannot be held by that code page, so the file becomes UTF-8 with a byte order
  // mark, and a fresh store reads the exact characters back.
  EXPECT_TRUE(ReadAll(FilePath("cp.ini")).startsWith("\xEF\xBB\xBF"));
  TVuIniFile Copy;
  Copy.SetPath(FilePath("cp.ini"));
  Copy.Load();
  String S;
  Copy.ReadString(String(), QStringLiteral("S"), S, String());
  EXPECT_EQ(S, QStringLiteral("\u4E2D\u6587"));
}

TEST_F(VuIniFiles, WithoutLazyWriteEveryWriteReachesTheFile) {
  Ini.SetPath(FilePath("eager.ini"));
  // With lazy write off, both the write and the delete below reach the file at once, without a
  // Save.
  Ini.SetLazyWrite(false);
  Ini.WriteInteger(String(), QStringLiteral("N"), 5);
  EXPECT_TRUE(ReadAll(FilePath("eager.ini")).contains("N=5\r\n"));
  Ini.Delete(String(), QStringLiteral("N"));
  EXPECT_FALSE(ReadAll(FilePath("eager.ini")).contains("N=5"));
}

TEST_F(VuIniFiles, DestructionSavesUnsavedChangesWithLazyWrite) {
  {
    TVuIniFile Store;
    Store.SetPath(FilePath("lazy.ini"));
    Store.WriteInteger(String(), QStringLiteral("N"), 5);
    // Lazy write is left as it is here, and nothing is on disk until Store goes out of scope and
    // its destructor saves.
    EXPECT_FALSE(QFile::exists(FilePath("lazy.ini")));
  }
  EXPECT_TRUE(ReadAll(FilePath("lazy.ini")).contains("N=5\r\n"));
}

// Regression: Save recreated the file before writing it, so a failure while
// writing lost the settings that were there. Now the new content goes to a
// temporary file that is renamed over the old one: the old file is never
// opened for writing, which shows as a new inode.
TEST_F(VuIniFiles, SaveReplacesTheFileByRenamingATemporaryOne) {
  const String Path = FilePath("safe.ini");
  WriteAll(Path, "Old=1\r\n");
  auto Inode = [&] {
    struct stat Info {};
    // The inode number identifies the file itself; a failed stat gives 0.
    return ::stat(QFile::encodeName(Path).constData(), &Info) == 0 ? Info.st_ino : ino_t(0);
  };
  const ino_t Before = Inode();
  Ini.SetPath(Path);
  Ini.WriteInteger(String(), QStringLiteral("N"), 5);
  Ini.Save();
  // A new inode shows the path now names a different file, put there by the rename. No temporary
  // file is left in the folder.
  EXPECT_NE(Inode(), Before);
  EXPECT_TRUE(ReadAll(Path).contains("N=5"));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("safe.ini")});

  // A folder that does not exist: the save fails, reports it, and the store
  // still knows it has unsaved changes.
  Ini.WriteInteger(String(), QStringLiteral("N"), 6);
  Ini.SetPath(FilePath("missing/safe.ini"));
  // The folder does not exist, so creating the file fails with EFCreateError, and Modified stays
  // true for the unsaved value 6.
  EXPECT_THROW(Ini.Save(), EFCreateError);
  EXPECT_TRUE(Ini.Modified());
}

TEST_F(VuIniFiles, ADamagedFileRaisesAndKeepsTheStore) {
  const String Path = FilePath("damaged.bin");
  // A key record claiming a path length of 0x7FFFFFFF bytes, far more than the five bytes present.
  WriteAll(Path, QByteArray("\x01\xFF\xFF\xFF\x7F", 5));
  Ini.SetBinaryMode(true);
  Ini.SetPath(Path);
  Ini.WriteInteger(QStringLiteral("\\K"), QStringLiteral("N"), 5);
  // Load raises EReadError, and the value written before it is still there.
  EXPECT_THROW(Ini.Load(), EReadError);
  EXPECT_TRUE(Ini.ValueExists(QStringLiteral("\\K"), QStringLiteral("N")));
}

TEST_F(VuIniFiles, LoadedReadsTheFileAndIgnoresErrors) {
  WriteAll(FilePath("form.ini"), "N=3\r\n");
  WriteAll(FilePath("bad.bin"), "\x05");
  TVuIniFile Good, Bad;
  Good.SetPath(FilePath("form.ini"));
  Bad.SetBinaryMode(true);
  Bad.SetPath(FilePath("bad.bin"));
  // EndLoading reads the file named by the path; for the damaged binary file it swallows the read
  // error instead of raising.
  Good.BeginLoading();
  Good.EndLoading();
  Bad.BeginLoading();
  EXPECT_NO_THROW(Bad.EndLoading());
  EXPECT_TRUE(Good.ValueExists(String(), QStringLiteral("N")));
}
