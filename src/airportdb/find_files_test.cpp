/*
 * Checks how FindFiles and FindFolders filter and order what a file system lists, using in-memory
 * fakes. Mask matching belongs to ListFolder, so tests of it use MemoryFileSystem, while
 * ListingFileSystem returns fixed entries to exercise only the sorting and filtering that follow.
 */
#include "airportdb/find_files.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

TEST(FindFilesTest, ListsMatchingFilesInNtfsOrderWithoutFolders) {
  MemoryFileSystem fs;
  // Mixed case makes the order visible: comparing bytes would give A, Z0, _x, b, c, z1. The mask
  // must also reject "a.bglx".
  for (const char* name : {"b.bgl", "_x.bgl", "A.BGL", "c.Bgl", "notes.txt", "a.bglx", "z1.bgl", "Z0.bgl"})
    fs.AddFile(std::string("C:\\S\\scenery\\") + name, "");
  fs.AddFolder("C:\\S\\scenery\\dir.bgl");
  fs.AddFile("C:\\S\\scenery\\sub\\deep.bgl", "");
  // The old entry must vanish, since the list is cleared before the search.
  std::vector<std::string> list{"stale"};
  ASSERT_TRUE(FindFiles(fs, "C:\\S\\scenery", "*.bgl", list));
  // '_' sorts after the letters once they are upper-cased, as NTFS compares names.
  EXPECT_EQ(list,
            (std::vector<std::string>{"C:\\S\\scenery\\A.BGL", "C:\\S\\scenery\\b.bgl", "C:\\S\\scenery\\c.Bgl",
                                      "C:\\S\\scenery\\Z0.bgl", "C:\\S\\scenery\\z1.bgl", "C:\\S\\scenery\\_x.bgl"}));
}

TEST(FindFilesTest, NothingFoundIsFalseButOnlyFoldersIsTrue) {
  MemoryFileSystem fs;
  fs.AddFolder("C:\\S\\empty");
  fs.AddFolder("C:\\S\\folders\\only.bgl");
  std::vector<std::string> list{"stale"};
  EXPECT_FALSE(FindFiles(fs, "C:\\S\\missing\\", "*.bgl", list));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(FindFiles(fs, "C:\\S\\empty", "*.bgl", list));
  // The folder's name matches the mask, so the listing succeeds, and the entry is dropped only
  // afterwards.
  EXPECT_TRUE(FindFiles(fs, "C:\\S\\folders\\", "*.bgl", list));
  EXPECT_TRUE(list.empty());
}

// What a Linux folder may list: names that our paths would read as other files, or that
// hold control characters.
class ListingFileSystem : public MemoryFileSystem {
 public:
  std::vector<FolderEntry> listed;
  bool ListFolder(const std::string&, const std::string&, std::vector<FolderEntry>& entries) override {
    // Folder and mask are ignored; an empty listing reports failure, as for a missing folder.
    entries = listed;
    return !entries.empty();
  }
};

TEST(FindFilesTest, EntriesThatAreNoPlainNamesArePassedOver) {
  ListingFileSystem fs;
  // These entries all count as files, so ".." is dropped for its name, not for being a folder.
  fs.listed = {{"a.bgl"}, {"..\\..\\..\\x.bgl"}, {"sub/y.bgl"}, {"b\x1b[2J.bgl"}, {".."}, {"c.bgl"}};
  std::vector<std::string> list;
  EXPECT_TRUE(FindFiles(fs, "C:\\S", "*.bgl", list));
  EXPECT_EQ(list, (std::vector<std::string>{"C:\\S\\a.bgl", "C:\\S\\c.bgl"}));
}

TEST(FindFoldersTest, SubfoldersInNtfsOrderWithoutFilesOrOddNames) {
  ListingFileSystem fs;
  fs.listed = {{"b", true}, {"a.xml", false}, {"_x", true}, {"A", true}, {"..", true}, {"c\\d", true}};
  EXPECT_EQ(FindFolders(fs, "C:\\Docs\\Add-ons"),
            (std::vector<std::string>{"C:\\Docs\\Add-ons\\A", "C:\\Docs\\Add-ons\\b", "C:\\Docs\\Add-ons\\_x"}));
  fs.listed.clear();
  EXPECT_TRUE(FindFolders(fs, "C:\\Docs\\Missing\\").empty());
}

TEST(FindFilesTest, EmptyMaskMeansEverything) {
  MemoryFileSystem fs;
  // An empty mask becomes "*.*", which must also match a name without a dot.
  fs.AddFile("C:\\S\\README", "");
  fs.AddFile("C:\\S\\a.b", "");
  std::vector<std::string> list;
  EXPECT_TRUE(FindFiles(fs, "C:\\S", "", list));
  EXPECT_EQ(list, (std::vector<std::string>{"C:\\S\\a.b", "C:\\S\\README"}));
}

}  // namespace
}  // namespace korvalin
