#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "common/error.h"
#include "platform/replacement_check_fixture.h"

namespace korvalin {
namespace {

class PosixFileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/korvalin-fs-XXXXXX";
    root = mkdtemp(tmpl);
  }
  void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }
  void Write(const std::string& rel, const std::string& bytes) {
    std::string path = root + "/" + rel;
    for (size_t s = path.find('/', root.size() + 1); s != std::string::npos; s = path.find('/', s + 1))
      mkdir(path.substr(0, s).c_str(), 0777);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) {
    std::ifstream in(root + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string root;
  PosixFileSystem fs;
};

TEST_F(PosixFileSystemTest, WindowsPathsFindFilesOfAnyCase) {
  Write("Scenery/World/scenery/AP01.BGL", "bgl");
  EXPECT_EQ(fs.ReadFile(root + "\\scenery\\world\\SCENERY\\ap01.bgl"), "bgl");
  EXPECT_TRUE(fs.IsFile(root + "/SCENERY/World/scenery/Ap01.bgl"));
  EXPECT_TRUE(fs.IsDirectory(root + "\\sCeNeRy\\"));
  EXPECT_FALSE(fs.IsFile(root + "\\scenery"));
  auto file = fs.OpenForRead(root + "\\Scenery\\World\\scenery\\ap01.bgl");
  char buf[8] = {};
  EXPECT_EQ(file->Size(), 3u);
  EXPECT_EQ(file->ReadAt(1, buf, 8), 2u);
  EXPECT_EQ(std::string(buf), "gl");
  EXPECT_EQ(file->ReadAt(10, buf, 8), 0u);
}

// A build opens the files of each folder in turn, and the folders may be written in
// another case than the disk has them: every open must find the file the path names,
// exact names first, also after the folders changed on disk.
TEST_F(PosixFileSystemTest, FilesOpenOneAfterAnotherThroughFoldersOfAnyCase) {
  Write("Scenery/Area1/scenery/A.BGL", "1A");
  Write("Scenery/Area1/scenery/a.bgl", "1a");  // the same name in another case, as Linux allows
  Write("Scenery/Area1/scenery/b.bgl", "1b");
  Write("Scenery/Area2/scenery/A.BGL", "2A");
  auto read = [&](const std::string& path) {
    auto file = fs.OpenForRead(root + path);
    std::string bytes(static_cast<size_t>(file->Size()), '\0');
    file->ReadAt(0, bytes.data(), bytes.size());
    return bytes;
  };
  const std::pair<const char*, const char*> opens[] = {
      {"\\SCENERY\\AREA1\\scenery\\A.BGL", "1A"}, {"\\SCENERY\\AREA1\\scenery\\a.bgl", "1a"},
      {"\\SCENERY\\AREA1\\scenery\\B.BGL", "1b"}, {"\\SCENERY\\AREA2\\SCENERY\\a.bgl", "2A"},
      {"\\Scenery\\Area1\\scenery\\a.bgl", "1a"}, {"\\SCENERY\\AREA1\\scenery\\b.bgl", "1b"},
  };
  for (const auto& [path, bytes] : opens) EXPECT_EQ(read(path), bytes) << path;
  EXPECT_THROW(read("\\SCENERY\\AREA1\\scenery\\c.bgl"), Error);

  // The folder found for the last file moves; the next file is still found.
  ASSERT_EQ(rename((root + "/Scenery/Area1").c_str(), (root + "/Scenery/area1").c_str()), 0);
  EXPECT_EQ(read("\\SCENERY\\AREA1\\scenery\\b.bgl"), "1b");
  ASSERT_EQ(rename((root + "/Scenery").c_str(), (root + "/SCENERY").c_str()), 0);
  EXPECT_EQ(read("\\SCENERY\\AREA1\\scenery\\b.bgl"), "1b");
}

TEST_F(PosixFileSystemTest, ListsEntriesForAMask) {
  Write("s/a.bgl", "");
  Write("s/B.BGL", "");
  Write("s/c.txt", "");
  mkdir((root + "/s/dir.bgl").c_str(), 0777);
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(fs.ListFolder(root + "\\S", "*.bgl", entries));
  std::map<std::string, bool> found;
  for (const auto& e : entries) found[e.name] = e.isDirectory;
  EXPECT_EQ(found, (std::map<std::string, bool>{{"B.BGL", false}, {"a.bgl", false}, {"dir.bgl", true}}));
  EXPECT_FALSE(fs.ListFolder(root + "\\S", "*.dat", entries));
  EXPECT_FALSE(fs.ListFolder(root + "\\missing", "*.bgl", entries));
}

TEST_F(PosixFileSystemTest, AtomicWriteReplacesWholeOrNotAtAll) {
  Write("data/t.dat", "old");
  fs.WriteFileAtomic(root + "\\DATA\\t.dat", "new contents");
  EXPECT_EQ(Read("data/t.dat"), "new contents");
  try {
    fs.WriteFileAtomic(root + "\\missing\\t.dat", "x");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + root + "\\missing\\t.dat\". No such file or directory");
  }
  if (geteuid() != 0) {  // root writes into read-only folders anyway
    chmod((root + "/data").c_str(), 0555);
    EXPECT_THROW(fs.WriteFileAtomic(root + "/data/t.dat", "x"), Error);
    chmod((root + "/data").c_str(), 0755);
    EXPECT_EQ(Read("data/t.dat"), "new contents");
  }
  // No temporary file is left beside the target.
  std::vector<FolderEntry> entries;
  fs.ListFolder(root + "/data", "*", entries);
  EXPECT_EQ(entries.size(), 1u);
}

// Links to a plan stay links, and a file only its owner may read stays so.
TEST_F(PosixFileSystemTest, ReplacingALinkOrAPrivateFileKeepsWhatItWas) {
  Write("plans/real/EHAMLFPG.PLN", "old");
  chmod((root + "/plans/real/EHAMLFPG.PLN").c_str(), 0600);
  ASSERT_EQ(symlink("real/EHAMLFPG.PLN", (root + "/plans/link.PLN").c_str()), 0);
  fs.WriteFileAtomic(root + "\\plans\\link.PLN", "new");
  struct stat st;
  ASSERT_EQ(lstat((root + "/plans/link.PLN").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Read("plans/real/EHAMLFPG.PLN"), "new");
  ASSERT_EQ(stat((root + "/plans/real/EHAMLFPG.PLN").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  fs.WriteFileAtomic(root + "/plans/real/new.PLN", "x");
  ASSERT_EQ(stat((root + "/plans/real/new.PLN").c_str(), &st), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
}

// A FIFO or a device in place of a plan, table or scenery file would block a read for
// ever; each is refused at once, by name.
// A dry run checks a PLN's place instead of writing it: the check fails with the very
// message the write gives, and passes where the write succeeds.
TEST_F(PosixFileSystemTest, CheckingAReplacementSaysWhatTheWriteWould) {
  Write("out/old.PLN", "old");
  Write("afile", "x");
  mkdir((root + "/out/folder.PLN").c_str(), 0777);
  mkdir((root + "/shut").c_str(), 0555);
  ExpectCheckSaysWhatTheWriteDoes(fs, {
      {"a new file", root + "/out/new.PLN", false},
      {"an existing file, named in another case", root + "\\OUT\\OLD.pln", false},
      {"no folder", root + "/none/new.PLN", true},
      {"a file where the folder should be", root + "/afile/new.PLN", true},
      {"a folder in the file's place", root + "/out/folder.PLN", true},
      // Root may write anywhere, the check as well as the write.
      {"a folder that may not be written", root + "/shut/new.PLN", geteuid() != 0},
  });
}

TEST_F(PosixFileSystemTest, ModifiedTimeOfFilesOnly) {
  Write("Plans/a.fltplan", "plan");
  struct stat st;
  ASSERT_EQ(stat((root + "/Plans/a.fltplan").c_str(), &st), 0);
  EXPECT_EQ(fs.ModifiedTime(root + "\\PLANS\\A.FLTPLAN"),
            static_cast<FileTime>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
  EXPECT_EQ(fs.ModifiedTime(root + "/Plans"), std::nullopt);
  EXPECT_EQ(fs.ModifiedTime(root + "/Plans/none.fltplan"), std::nullopt);
}

TEST_F(PosixFileSystemTest, OnlyRegularFilesAreRead) {
  Write("scenery/ok.bgl", "");
  ASSERT_EQ(mkfifo((root + "/scenery/x.bgl").c_str(), 0644), 0);
  for (const std::string& path : {root + "\\scenery\\x.bgl", root + "\\SCENERY\\X.BGL", std::string("/dev/zero")}) {
    try {
      fs.OpenForRead(path);
      ADD_FAILURE() << path;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + path + "\". It is not a regular file");
    }
    EXPECT_THROW(fs.ReadFile(path), Error) << path;
    EXPECT_FALSE(fs.IsFile(path)) << path;
  }
}

TEST_F(PosixFileSystemTest, AWriteRemovesAbandonedTemporariesButNotLiveOnes) {
  Write("data/.korvalin-Ab12cd", "left by a killed run");
  Write("data/.korvalin-notes", "not ours");
  Write("data/pilot.korvalin-123456", "not ours");
  std::unique_ptr<TemporaryFile> live = fs.CreateTemporary(root + "/data/scens_fs9.txt");
  live->Write("list");
  fs.WriteFileAtomic(root + "/data/airpd_fs9.dat", "table");
  std::vector<FolderEntry> entries;
  fs.ListFolder(root + "/data", "*", entries);
  std::vector<std::string> names;
  for (const FolderEntry& e : entries)
    if (!IsTemporaryName(e.name)) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".korvalin-notes", "airpd_fs9.dat", "pilot.korvalin-123456"}));
  EXPECT_EQ(entries.size(), 4u);  // and the live one
  live->Flush();
  live->Commit();
  EXPECT_EQ(Read("data/scens_fs9.txt"), "list");
}

TEST_F(PosixFileSystemTest, OpenErrorsNameThePathAndTheReason) {
  try {
    fs.ReadFile(root + "\\none.fltplan");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + root + "\\none.fltplan\". No such file or directory");
  }
  EXPECT_THROW(fs.ReadFile(root), Error);  // a folder is no file
}

TEST_F(PosixFileSystemTest, DriveLettersMapThroughTheWinePrefix) {
  Write("prefix/drive_c/FS9/scenery.cfg", "cfg");
  Write("elsewhere/Addon/scenery/x.bgl", "bgl");
  mkdir((root + "/prefix/dosdevices").c_str(), 0777);
  ASSERT_EQ(symlink("../drive_c", (root + "/prefix/dosdevices/c:").c_str()), 0);
  ASSERT_EQ(symlink((root + "/elsewhere").c_str(), (root + "/prefix/dosdevices/d:").c_str()), 0);
  ASSERT_EQ(symlink("/", (root + "/prefix/dosdevices/z:").c_str()), 0);

  EXPECT_EQ(FindWinePrefix(root + "/prefix/drive_c/FS9"), root + "/prefix");
  EXPECT_EQ(FindWinePrefix(root + "/elsewhere"), "");
  EXPECT_EQ(WinePathFor(root + "/prefix", root + "/prefix/drive_c/FS9"), "C:\\FS9");
  EXPECT_EQ(WinePathFor(root + "/prefix", root + "/elsewhere/Addon"), "D:\\Addon");
  EXPECT_EQ(WinePathFor(root + "/prefix", "/tmp"), "Z:\\tmp");

  PosixFileSystem wine(root + "/prefix");
  EXPECT_EQ(wine.ReadFile("C:\\fs9\\SCENERY.CFG"), "cfg");
  EXPECT_EQ(wine.ReadFile("d:\\addon\\scenery\\X.BGL"), "bgl");
  EXPECT_FALSE(wine.IsFile("E:\\x"));
  EXPECT_FALSE(fs.IsFile("C:\\fs9\\scenery.cfg"));  // no prefix, no drives
}

}  // namespace
}  // namespace korvalin
