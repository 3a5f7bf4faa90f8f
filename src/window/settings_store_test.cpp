/*
 * Checks the INI-backed settings store against an in-memory file system, comparing both the values
 * read back and the exact file text left behind. Reads must tolerate missing or odd content, while
 * writes may change only the one key and must report failure by throwing. Each test gets a fresh
 * file system and store, so the tests share no state.
 */
#include "window/settings_store.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kFile[] = "C:\\Data\\settings.ini";

class SettingsStoreTest : public testing::Test {
 protected:
  // The folder has to exist before a write can succeed; the last test shows a write without it
  // failing.
  void SetUp() override { fs.AddFolder("C:\\Data"); }

  MemoryFileSystem fs;
  // Declared after fs because the store keeps a reference to it.
  IniSettingsStore store{fs, kFile};
};

TEST_F(SettingsStoreTest, MissingFileReadsAsDefaults) {
  EXPECT_EQ(store.ReadString("SkinName"), "");
  EXPECT_EQ(store.ReadInteger("SkinActive", 1), 1);
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(fs.Has(kFile));
}

TEST_F(SettingsStoreTest, IntegersOnlyFallBackWhenMissingOrEmpty) {
  // "yes" is present but no number, so it gives 0 and not the default 7. "Empty=" counts as
  // missing, " 1 " is trimmed to 1, and Gone sits in another section, so it gives 7.
  fs.AddFile(kFile, "[Program]\r\nSkinActive=yes\r\nSound=2\r\nEmpty=\r\nOne= 1 \r\n[Other]\r\nGone=0\r\n");
  struct Case {
    const char* key;
    int value;
  } cases[] = {{"SkinActive", 0}, {"Sound", 2}, {"Empty", 7}, {"Missing", 7}, {"One", 1}, {"Gone", 7}};
  for (const Case& c : cases) EXPECT_EQ(store.ReadInteger(c.key, 7), c.value) << c.key;
}

TEST_F(SettingsStoreTest, WritesCreateTheSectionAndReadBack) {
  store.WriteString("SkinName", "Snow Leopard");
  store.WriteString("SkinActive", "0");
  EXPECT_EQ(fs.Contents(kFile), "[Program]\r\nSkinName=Snow Leopard\r\nSkinActive=0\r\n");
  EXPECT_EQ(store.ReadString("skinname"), "Snow Leopard");
  EXPECT_EQ(store.ReadInteger("SkinActive", 1), 0);
}

TEST_F(SettingsStoreTest, WriteReplacesTheKeyInPlaceAndKeepsEveryOtherLine) {
  // [program] matches despite its case and comes first, so the later [Program] keeps Sound=5.
  // SkinActive goes after SkinName, ahead of the blank line that ends the section.
  fs.AddFile(kFile,
             "; pilot's notes\r\n[Other]\r\nSound=9\r\n\r\n[program]\r\nSOUND = 1\r\nSkinName=Air\r\n\r\n"
             "[Program]\r\nSound=5\r\n");
  store.WriteString("Sound", "0");
  store.WriteString("SkinActive", "1");
  EXPECT_EQ(fs.Contents(kFile),
            "; pilot's notes\r\n[Other]\r\nSound=9\r\n\r\n[program]\r\nSound=0\r\nSkinName=Air\r\nSkinActive=1\r\n\r\n"
            "[Program]\r\nSound=5\r\n");
}

TEST_F(SettingsStoreTest, SectionIsAddedAfterTheLastLine) {
  // The last line has no line break, yet the new section must still start on a line of its own,
  // after one blank line.
  fs.AddFile(kFile, "[Other]\r\nA=1");
  store.WriteString("Sound", "1");
  EXPECT_EQ(fs.Contents(kFile), "[Other]\r\nA=1\r\n\r\n[Program]\r\nSound=1\r\n");
}

// Returns "no error" when the write succeeds; that text lacks the path, so a caller searching for
// the path then fails.
std::string WriteError(IniSettingsStore& store) {
  try {
    store.WriteString("Sound", "1");
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST_F(SettingsStoreTest, AWrittenValueReadsBackOverAKeyWithoutEqualsSign) {
  fs.AddFile(kFile, "[Program]\r\nSkinName\r\nSound=0\r\n");
  EXPECT_EQ(store.ReadString("SkinName"), "");
  store.WriteString("skinname", "Snow Leopard");
  EXPECT_EQ(store.ReadString("SkinName"), "Snow Leopard");
  EXPECT_EQ(fs.Contents(kFile), "[Program]\r\nskinname=Snow Leopard\r\nSound=0\r\n");
}

// Notepad's byte-order mark stays; a second one behind it still hides the section, as it
// does from the reader, so the value read back is the one written.
TEST_F(SettingsStoreTest, AWriteKeepsTheByteOrderMark) {
  fs.AddFile(kFile, "\xEF\xBB\xBF[Program]\r\nSound=0\r\n");
  store.WriteString("Sound", "1");
  EXPECT_EQ(fs.Contents(kFile), "\xEF\xBB\xBF[Program]\r\nSound=1\r\n");

  // The reader skips one mark, so the second keeps the first line from being a section header. The
  // write therefore adds a new [Program] at the end, and the old Sound stays unread.
  fs.AddFile(kFile, "\xEF\xBB\xBF\xEF\xBB\xBF[Program]\r\nSound=0\r\n");
  store.WriteString("SkinName", "Snow Leopard");
  EXPECT_EQ(store.ReadString("SkinName"), "Snow Leopard");
  EXPECT_EQ(store.ReadString("Sound"), "");
  EXPECT_EQ(fs.Contents(kFile).rfind("\xEF\xBB\xBF\xEF\xBB\xBF[Program]\r\nSound=0\r\n", 0), 0u);
}

TEST_F(SettingsStoreTest, FailedWriteNamesTheFileAndKeepsTheOldOne) {
  fs.AddFile(kFile, "[Program]\r\nSound=0\r\n");
  fs.Lock(kFile);
  EXPECT_NE(WriteError(store).find(kFile), std::string::npos);
  EXPECT_EQ(fs.Contents(kFile), "[Program]\r\nSound=0\r\n");

  MemoryFileSystem noFolder;
  IniSettingsStore nowhere{noFolder, kFile};
  EXPECT_NE(WriteError(nowhere).find(kFile), std::string::npos);
  // Not even a partial or temporary file may remain after the failed write.
  EXPECT_TRUE(noFolder.FilePaths().empty());
}

}  // namespace
}  // namespace korvalin
