#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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
  fs.WriteFileAtomic(root + "\\plans\\link.PLN", "new", LinkRule::FollowOwnLink);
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

// One holder at a time, whether the other is in this process or another one; a holder
// that is killed lets go, and a link in the lock file's place is never followed.
TEST_F(PosixFileSystemTest, ALockHasOneHolderAndDiesWithItsProcess) {
  const std::string path = root + "\\airpd_fs9.dat.lock";
  PosixFileSystem other;
  std::unique_ptr<FileLock> first = fs.TryLock(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(other.TryLock(path), nullptr);
  first.reset();
  EXPECT_NE(other.TryLock(path), nullptr);

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::unique_ptr<FileLock> held = PosixFileSystem().TryLock(path);
    if (write(ready[1], held ? "1" : "0", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, '1');
  EXPECT_EQ(fs.TryLock(path), nullptr);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_NE(fs.TryLock(path), nullptr);

  ASSERT_EQ(symlink((root + "/elsewhere").c_str(), (root + "/linked.lock").c_str()), 0);
  EXPECT_THROW(fs.TryLock(root + "\\linked.lock"), Error);
  EXPECT_FALSE(fs.IsFile(root + "\\elsewhere"));
  EXPECT_EQ(Read("airpd_fs9.dat.lock"), "");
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

  EXPECT_EQ(WinePathFor(root + "/prefix", root + "/prefix/drive_c/FS9"), "C:\\FS9");
  EXPECT_EQ(WinePathFor(root + "/prefix", root + "/elsewhere/Addon"), "D:\\Addon");
  EXPECT_EQ(WinePathFor(root + "/prefix", "/tmp"), "Z:\\tmp");

  PosixFileSystem wine(root + "/prefix");
  EXPECT_EQ(wine.ReadFile("C:\\fs9\\SCENERY.CFG"), "cfg");
  EXPECT_EQ(wine.ReadFile("d:\\addon\\scenery\\X.BGL"), "bgl");
  EXPECT_FALSE(wine.IsFile("E:\\x"));
  EXPECT_FALSE(fs.IsFile("C:\\fs9\\scenery.cfg"));  // no prefix, no drives
}

// A drive path stays on its drive whatever it holds: ".." stops at the drive's root as
// under Wine, and a share or device path leads nowhere on the host.
TEST_F(PosixFileSystemTest, DrivePathsCannotLeaveTheirDrive) {
  Write("prefix/drive_c/FS9/scenery.cfg", "inside");
  Write("prefix/drive_c/x.cfg", "top of C:");
  Write("secret.cfg", "outside");
  mkdir((root + "/prefix/dosdevices").c_str(), 0777);
  ASSERT_EQ(symlink("../drive_c", (root + "/prefix/dosdevices/c:").c_str()), 0);
  PosixFileSystem wine(root + "/prefix");
  const struct {
    std::string path;
    const char* contents;  // nullptr: names no file
  } cases[] = {
      {"C:\\FS9\\..\\FS9\\scenery.cfg", "inside"},
      {"C:\\..\\..\\x.cfg", "top of C:"},
      {"C:\\FS9\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\x.cfg", "top of C:"},
      {"\\\\?\\C:\\FS9\\scenery.cfg", "inside"},
      {"C:\\..\\..\\secret.cfg", nullptr},
      {"C:\\..\\..\\..\\" + root.substr(1) + "/secret.cfg", nullptr},
      {"\\\\server\\share\\secret.cfg", nullptr},
      {"\\\\?\\UNC\\server\\share", nullptr},
      {"\\\\" + root.substr(1) + "\\secret.cfg", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.contents) {
      EXPECT_EQ(wine.ReadFile(c.path), c.contents);
    } else {
      EXPECT_THROW(wine.ReadFile(c.path), Error);
      EXPECT_FALSE(wine.IsFile(c.path));
    }
  }
}

}  // namespace
}  // namespace korvalin

namespace korvalin {
namespace {

struct stat Lstat(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

// Another user's link in a folder we write to must not make us overwrite the file of ours
// it points at. As root the link really gets another owner; elsewhere the file system
// plays another user, which makes our own link a stranger's.
TEST_F(PosixFileSystemTest, WritesGoThroughOnlyOurOwnLinksAndOnlyWhereAsked) {
  const bool rootUser = geteuid() == 0;
  const struct {
    const char* what;
    LinkRule links;
    bool foreignLink;
    bool throughLink;  // the link's target gets the bytes, and the link stays
  } cases[] = {
      {"a data file replaces even our own link", LinkRule::ReplaceLink, false, false},
      {"a data file replaces another user's link", LinkRule::ReplaceLink, true, false},
      {"a PLN writes through our own link", LinkRule::FollowOwnLink, false, true},
      {"a PLN replaces another user's link", LinkRule::FollowOwnLink, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("victim/secret", "mine");
    chmod((root + "/victim/secret").c_str(), 0600);
    mkdir((root + "/data").c_str(), 0777);
    const std::string link = root + "/data/airpd_fs9.dat";
    unlink(link.c_str());
    ASSERT_EQ(symlink((root + "/victim/secret").c_str(), link.c_str()), 0);
    PosixFileSystem writer;
    if (c.foreignLink && rootUser)
      ASSERT_EQ(lchown(link.c_str(), 4242, 4242), 0);
    else if (c.foreignLink)
      writer.SetUser(geteuid() + 1);
    writer.WriteFileAtomic(link, "table", c.links);
    EXPECT_EQ(S_ISLNK(Lstat(link).st_mode), c.throughLink);
    EXPECT_EQ(Read("victim/secret"), c.throughLink ? "table" : "mine");
    EXPECT_EQ(Read("data/airpd_fs9.dat"), "table");
  }
}

TEST_F(PosixFileSystemTest, AReadOnlyFileIsNotReplacedAndSetIdBitsAreDropped) {
  Write("out/ro.PLN", "kept");
  chmod((root + "/out/ro.PLN").c_str(), 0444);
  try {
    fs.WriteFileAtomic(root + "/out/ro.PLN", "new");
    ADD_FAILURE() << "a read-only file was replaced";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + root + "/out/ro.PLN\". The file is read-only");
  }
  EXPECT_EQ(Read("out/ro.PLN"), "kept");

  Write("out/tool", "old");
  chmod((root + "/out/tool").c_str(), 06755);
  fs.WriteFileAtomic(root + "/out/tool", "new");
  EXPECT_EQ(Read("out/tool"), "new");
  EXPECT_EQ(Lstat(root + "/out/tool").st_mode & 07777, 0755u);

  // A path that ends with a separator names a folder: no file "newdir" is made.
  for (const std::string& path : {root + "/out/newdir/", root + "\\out\\newdir\\"}) {
    try {
      fs.WriteFileAtomic(path, "plan", LinkRule::FollowOwnLink);
      ADD_FAILURE() << path;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + path + "\". It names a folder, not a file");
    }
  }
  EXPECT_FALSE(fs.IsFile(root + "/out/newdir"));
}

// A write replaces a file whose name differs in case, as on Windows, also when the folder's
// names are kept from an earlier write: our own files are added to them, and a folder
// someone else changed is read again. (Setting the folder's time stands in for that
// change, which within one tick of the clock would leave the time as it was.)
TEST_F(PosixFileSystemTest, WritesMatchNamesByCaseAsTheFolderChanges) {
  Write("out/A.PLN", "a");
  const std::string out = root + "/out/";
  fs.WriteFileAtomic(out + "a.pln", "1", LinkRule::FollowOwnLink);
  fs.WriteFileAtomic(out + "c.pln", "c", LinkRule::FollowOwnLink);
  fs.WriteFileAtomic(out + "C.PLN", "2", LinkRule::FollowOwnLink);
  Write("out/B.PLN", "b");
  const struct timespec times[2] = {{12345, 0}, {12345, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, out.c_str(), times, 0), 0);
  fs.WriteFileAtomic(out + "b.pln", "3", LinkRule::FollowOwnLink);
  std::vector<FolderEntry> entries;
  fs.ListFolder(out, "*", entries);
  std::map<std::string, std::string> files;
  for (const FolderEntry& e : entries) files[e.name] = Read("out/" + e.name);
  EXPECT_EQ(files, (std::map<std::string, std::string>{{"A.PLN", "1"}, {"B.PLN", "3"}, {"c.pln", "2"}}));
}

// A huge or sparse file is refused from its size alone, before any byte is read.
TEST_F(PosixFileSystemTest, AFileLargerThanItsKindIsRefusedUnread) {
  Write("system.reg", "");
  ASSERT_EQ(truncate((root + "/system.reg").c_str(), 100LL << 30), 0);
  Write("small.reg", "WINE REGISTRY Version 2\n");
  try {
    ReadFileWithin(fs, root + "/system.reg", kRegistryFileLimit);
    ADD_FAILURE() << "100 GB were read";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + root +
                                         "/system.reg\". It is larger than 256 MiB, more than any registry file holds");
  }
  EXPECT_EQ(ReadFileWithin(fs, root + "/small.reg", kRegistryFileLimit), "WINE REGISTRY Version 2\n");
}

}  // namespace
}  // namespace korvalin
