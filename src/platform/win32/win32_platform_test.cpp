#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/error.h"
#include "platform/replacement_check_fixture.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_text.h"

#include <shellapi.h>

namespace korvalin {
namespace {

// GoogleTest builds a new fixture object for each test, so neither the folder nor the state of
// `fs` passes from one test to the next.
class Win32FileSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path that ends with a backslash, so none is added here. The process
    // id and the test's name keep two runs, or two tests of one run, out of each other's folder.
    root = Narrow(temp) + "korvalin-test-" + std::to_string(GetCurrentProcessId()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    ASSERT_TRUE(fs.CreateFolder(root));
  }
  void TearDown() override {
    // SHFileOperationW takes a list of names, each ended by a NUL and the list by one more. The
    // NUL added here ends the name and the one from c_str() ends the list.
    const std::wstring from = Widen(root) + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // Without this flag the shell could stop the run with a question or an error box.
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
  }
  // Goes through the atomic write rather than a plain one, so preparing a test's files exercises
  // the temporary file and the replacement too. `rel` may name a subfolder, which must exist.
  void Write(const std::string& rel, const std::string& bytes) { fs.WriteFileAtomic(root + "\\" + rel, bytes); }

  std::string root;
  Win32FileSystem fs;
};

TEST_F(Win32FileSystemTest, ReadsWritesAndReplacesFiles) {
  Write("plan.PLN", "old");
  Write("plan.PLN", "new contents");
  // The other spelling must reach the same file, since names match without regard to case.
  EXPECT_EQ(fs.ReadFile(root + "\\PLAN.pln"), "new contents");
  auto file = fs.OpenForRead(root + "\\plan.PLN");
  char buf[8] = {};
  EXPECT_EQ(file->Size(), 12u);
  // "new contents" has 12 bytes: 3 for "new", 1 for the space and 8 for "contents". Offset 4 with
  // length 8 therefore reads exactly to the end.
  EXPECT_EQ(file->ReadAt(4, buf, 8), 8u);
  EXPECT_EQ(std::string(buf, 8), "contents");
  // An offset beyond the end yields zero bytes and no exception, so a reader can take 0 as the end
  // of the file.
  EXPECT_EQ(file->ReadAt(100, buf, 8), 0u);
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(fs.ListFolder(root, "*", entries));
  // One entry also means that "." and ".." are not listed.
  EXPECT_EQ(entries.size(), 1u);  // no temporary file left behind
}

TEST_F(Win32FileSystemTest, FailuresCarryTheSystemsText) {
  try {
    fs.ReadFile(root + "\\none.fltplan");
    FAIL();
  } catch (const Error& e) {
    // The reason is built with ErrorText, not spelled out, so that the test holds whatever
    // language Windows speaks.
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + root + "\\none.fltplan\". " + ErrorText(ERROR_FILE_NOT_FOUND));
  }
  try {
    Write("missing\\x.PLN", "x");
    FAIL();
  } catch (const Error& e) {
    // rfind with position 0 tests for a prefix, leaving the system's reason open. The message must
    // name the target the caller asked for, not the temporary file beside it.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + root + "\\missing\\x.PLN\". ", 0), 0u);
  }
  EXPECT_EQ(ErrorText(ERROR_FILE_NOT_FOUND).back() != '.', true);
}

// A killed run's temporary is removed by the next run's first write into its folder; one
// a writer holds open, or one written a moment ago, is not.
// One holder at a time, each through its own handle as two processes would have, and the
// lock file stays, empty, for the next one.
TEST_F(Win32FileSystemTest, ALockHasOneHolder) {
  const std::string path = root + "\\airpd_fs9.dat.lock";
  // A second object stands for the other process, as a lock must exclude holders that share
  // nothing in memory.
  Win32FileSystem other;
  std::unique_ptr<FileLock> first = fs.TryLock(path);
  ASSERT_NE(first, nullptr);
  // A lock held elsewhere is an expected answer and comes back as null, while a lock file that
  // cannot be made, as in the missing folder below, throws.
  EXPECT_EQ(other.TryLock(path), nullptr);
  first.reset();
  // The lock returned here is a temporary that is destroyed at the end of this statement, so the
  // file is free again when the next line reads it.
  EXPECT_NE(other.TryLock(path), nullptr);
  EXPECT_EQ(fs.ReadFile(path), "");
  EXPECT_THROW(fs.TryLock(root + "\\missing\\x.lock"), Error);
}

TEST_F(Win32FileSystemTest, AWriteRemovesAbandonedTemporariesOnly) {
  // The names differ on purpose: "Ab12cd" and "recent" have six characters after the dash, "notes"
  // has five. The first two then differ from each other just in age.
  Write(".korvalin-Ab12cd", "left by a killed run");
  Write(".korvalin-notes", "not ours");
  Write(".korvalin-recent", "written a moment ago");
  // Permission to write attributes is enough for SetFileTime; the contents are not touched.
  HANDLE old = CreateFileW(Widen(root + "\\.korvalin-Ab12cd").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                           0, nullptr);
  ASSERT_NE(old, INVALID_HANDLE_VALUE);
  FILETIME longAgo{};
  // The third field is the day of the week, which SystemTimeToFileTime ignores; the 1 after it is
  // the day of the month.
  SYSTEMTIME st{2020, 1, 0, 1, 0, 0, 0, 0};
  SystemTimeToFileTime(&st, &longAgo);
  // Just the last write time is moved back. The creation time stays that of this run, so the
  // removal expected below has to go by the last write.
  SetFileTime(old, nullptr, nullptr, &longAgo);
  CloseHandle(old);

  // Stays open across the other object's write, as a temporary of a program still running would.
  std::unique_ptr<TemporaryFile> live = fs.CreateTemporary(root + "\\scens_fs9.txt");
  live->Write("list");
  // The next run: this one cleaned the folder with its first write already.
  Win32FileSystem next;
  next.WriteFileAtomic(root + "\\airpd_fs9.dat", "table");
  std::vector<FolderEntry> entries;
  fs.ListFolder(root, "*", entries);
  std::map<std::string, bool> names;
  int temporaries = 0;
  for (const FolderEntry& e : entries) {
    // The recent file is left out by name, because it would otherwise be counted along with the
    // live temporary.
    if (IsTemporaryName(e.name) && e.name != ".korvalin-recent") ++temporaries;
    names[e.name] = true;
  }
  EXPECT_FALSE(names.count(".korvalin-Ab12cd"));
  EXPECT_TRUE(names.count(".korvalin-notes"));
  EXPECT_TRUE(names.count(".korvalin-recent"));
  // The temporary behind airpd_fs9.dat has taken its final name by now and does not count.
  EXPECT_EQ(temporaries, 1);  // the live one
  live->Flush();
  // The commit comes after the cleanup, to show that the live temporary kept its contents and can
  // still replace its target.
  live->Commit();
  EXPECT_EQ(fs.ReadFile(root + "\\scens_fs9.txt"), "list");
}

TEST_F(Win32FileSystemTest, DevicesAreNotRead) {
  try {
    // Windows takes NUL for a device, not for a file of that name. The refusal has a text of its
    // own, since there is no system error to quote.
    fs.ReadFile("NUL");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"NUL\". It is not a regular file");
  }
}

TEST_F(Win32FileSystemTest, FolderSearchAdmitsEveryKindOfEntry) {
  Write("a.bgl", "");
  Write("B.BGL", "");
  Write("hidden.bgl", "");
  Write("c.txt", "");
  // Both attributes hide a file from ordinary listings, but the search must still return it.
  SetFileAttributesW(Widen(root + "\\hidden.bgl").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  fs.CreateFolder(root + "\\dir.bgl");
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(fs.ListFolder(root, "*.bgl", entries));
  // The map makes the comparison independent of the order in which the system lists entries. c.txt
  // is missing from the expected set because the mask excludes it, and B.BGL is there because the
  // mask ignores case.
  std::map<std::string, bool> found;
  for (const auto& e : entries) found[e.name] = e.isDirectory;
  EXPECT_EQ(found, (std::map<std::string, bool>{
                       {"B.BGL", false}, {"a.bgl", false}, {"dir.bgl", true}, {"hidden.bgl", false}}));
  // A folder that cannot be listed is reported by the result, not by an exception.
  EXPECT_FALSE(fs.ListFolder(root + "\\missing", "*.bgl", entries));
  EXPECT_TRUE(fs.IsDirectory(root + "\\dir.bgl"));
  EXPECT_FALSE(fs.IsFile(root + "\\dir.bgl"));
  EXPECT_TRUE(fs.IsFile(root + "\\a.BGL"));
}

TEST_F(Win32FileSystemTest, NamesBeyondAscii) {
  // The literal has to be compiled as UTF-8, the encoding paths have inside the program. The name
  // then goes to UTF-16 for the write and comes back as UTF-8 from the listing.
  Write("Файлы Flight Simulator X.txt", "ru");
  EXPECT_EQ(fs.ReadFile(root + "\\Файлы Flight Simulator X.txt"), "ru");
  std::vector<FolderEntry> entries;
  fs.ListFolder(root, "*.txt", entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "Файлы Flight Simulator X.txt");
}

// A dry run checks a PLN's place instead of writing it: the check fails with the very
// message the write gives, and passes where the write succeeds.
TEST_F(Win32FileSystemTest, CheckingAReplacementSaysWhatTheWriteWould) {
  // The flag in each case below says whether the write has to fail. old.PLN serves the replacement
  // under another spelling, and afile stands where a folder is needed.
  Write("old.PLN", "old");
  Write("afile", "x");
  ASSERT_TRUE(fs.CreateFolder(root + "\\folder.PLN"));
  ExpectCheckSaysWhatTheWriteDoes(fs, {
                                          {"a new file", root + "\\new.PLN", false},
                                          {"an existing file, named in another case", root + "\\OLD.pln", false},
                                          {"no folder", root + "\\none\\new.PLN", true},
                                          {"a file where the folder should be", root + "\\afile\\new.PLN", true},
                                          {"a folder in the file's place", root + "\\folder.PLN", true},
                                      });
}

// Two names are one file when Windows (and Wine) takes them for one: letters beyond ASCII
// match without regard to case too.
TEST_F(Win32FileSystemTest, NameKeysAndTimesAreTheFileSystems) {
  // The bytes C3 BC and C3 9C are the small and the capital u with diaeresis in UTF-8. The two
  // names also differ in their slashes, so a key must level both case and separators.
  EXPECT_EQ(fs.NameKey("C:\\Plans\\Z\xc3\xbcrich_737NG.PLN"), fs.NameKey("c:/plans/Z\xc3\x9cRICH_737ng.pln"));
  EXPECT_NE(fs.NameKey("C:\\Plans\\a_737NG.PLN"), fs.NameKey("C:\\Plans\\b_737NG.PLN"));
  Write("a.fltplan", "plan");
  EXPECT_TRUE(fs.ModifiedTime(root + "\\A.FLTPLAN").has_value());
  // A folder has a time on disk, but the method answers for files, so it gives none here, as it
  // does for a missing name.
  EXPECT_EQ(fs.ModifiedTime(root), std::nullopt);
  EXPECT_EQ(fs.ModifiedTime(root + "\\none.fltplan"), std::nullopt);
}

// The leading backslash is deliberate: callers may write keys that way, and the registry class
// drops it.
const char kTestKey[] = "\\SOFTWARE\\Korvalin Tests";

TEST(Win32RegistryTest, ReadsAndWritesValuesOfTheirTypes) {
  Win32Registry registry;
  // Creates the key, so it must come before RegOpenKeyExW below, which opens an existing key and
  // does not make one.
  registry.WriteString(kTestKey, "Text", "D:\\FS9");
  EXPECT_EQ(registry.ReadString(kTestKey, "Text"), "D:\\FS9");
  EXPECT_EQ(registry.ReadString(kTestKey, "Missing"), std::nullopt);
  EXPECT_EQ(registry.ReadString("\\SOFTWARE\\No Such Key", "Text"), std::nullopt);

  HKEY h = nullptr;
  // Opening with the 32-bit flag also shows in which view WriteString put the key.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Korvalin Tests", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &h),
            ERROR_SUCCESS);
  const DWORD lang = 1049;
  RegSetValueExW(h, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&lang), sizeof lang);
  const wchar_t expand[] = L"%ProgramFiles%\\FS9";
  // sizeof counts bytes and includes the terminating NUL, as the API expects for text.
  RegSetValueExW(h, L"Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expand), sizeof expand);
  RegCloseKey(h);

  EXPECT_EQ(registry.ReadDword(kTestKey, "Number"), 1049u);
  EXPECT_EQ(registry.ReadString(kTestKey, "Expand"), "%ProgramFiles%\\FS9");  // not expanded
  try {
    registry.ReadString(kTestKey, "Number");
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(),
                 "The registry value \"Number\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvalin Tests is not text (REG_SZ). "
                 "Please, correct or delete it with the Registry Editor.");
  }
  // A value of the wrong type throws, unlike a missing one, which gives nullopt.
  EXPECT_THROW(registry.ReadDword(kTestKey, "Text"), Error);
  // The view must be the one the key was made in, or the deletion would look in the other one.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Korvalin Tests", KEY_WOW64_32KEY, 0);
}

TEST(Win32RegistryTest, UserValuesComeFromTheCurrentUsersHive) {
  Win32Registry registry;
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Korvalin Tests", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                            nullptr),
            ERROR_SUCCESS);
  const wchar_t path[] = L"E:\\Steam\\FSX\\";
  RegSetValueExW(h, L"AppPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
  const DWORD number = 7;
  RegSetValueExW(h, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  RegCloseKey(h);

  EXPECT_EQ(registry.ReadUserString("Software\\Korvalin Tests", "AppPath"), "E:\\Steam\\FSX\\");
  // The same key with a leading backslash must give the same value.
  EXPECT_EQ(registry.ReadUserString("\\Software\\Korvalin Tests", "AppPath"), "E:\\Steam\\FSX\\");
  EXPECT_EQ(registry.ReadString("Software\\Korvalin Tests", "AppPath"), std::nullopt);  // not the machine's
  EXPECT_EQ(registry.ReadUserString("Software\\Korvalin Tests", "Missing"), std::nullopt);
  EXPECT_THROW(registry.ReadUserString("Software\\Korvalin Tests", "Number"), Error);
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Korvalin Tests");
}

// A 64-bit simulator's setup writes its key in the 64-bit view, which the program's own
// view does not show on 64-bit Windows; in a 32-bit system both views are the one. A value
// ends at its first NUL. The user's key is written where start-up reads it.
TEST(Win32RegistryTest, WideViewAndUserWrites) {
  Win32Registry registry;
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Korvalin Wide Tests", 0, nullptr, 0,
                            KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &h, nullptr),
            ERROR_SUCCESS);
  // The array holds 13 characters: 7 of the path, a NUL, "junk" and the final NUL. sizeof stores
  // them all, and the reader must return the first 7.
  const wchar_t path[] = L"D:\\P3D\\\0junk";
  RegSetValueExW(h, L"SetupPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
  RegCloseKey(h);
  EXPECT_EQ(registry.ReadWideString("\\SOFTWARE\\Korvalin Wide Tests", "SetupPath"), "D:\\P3D\\");
  EXPECT_EQ(registry.ReadWideString("\\SOFTWARE\\Korvalin Wide Tests", "Missing"), std::nullopt);
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Korvalin Wide Tests", KEY_WOW64_64KEY, 0);

  // The user's key does not exist at this point, so the write has to create it.
  registry.WriteUserString("Software\\Korvalin Tests", "AppPath", "E:\\P3D\\");
  EXPECT_EQ(registry.ReadUserString("Software\\Korvalin Tests", "AppPath"), "E:\\P3D\\");
  EXPECT_EQ(registry.ReadString("Software\\Korvalin Tests", "AppPath"), std::nullopt);
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Korvalin Tests");
}

TEST(Win32ShellTest, FoldersWindowsAndVersions) {
  Win32Shell shell;
  const std::string docs = shell.SpecialFolder(ShellFolder::Documents);
  EXPECT_FALSE(docs.empty());
  // Callers add their own separator, so the folder must come without one.
  EXPECT_NE(docs.back(), '\\');
  EXPECT_FALSE(shell.SpecialFolder(ShellFolder::CommonAppData).empty());
  EXPECT_FALSE(shell.SpecialFolder(ShellFolder::LocalAppData).empty());
  EXPECT_FALSE(shell.SpecialFolder(ShellFolder::RoamingAppData).empty());
  EXPECT_EQ(shell.FileVersion(shell.ExePath()), "?");  // the test program has no version resource

  // Holds while no window of this class is open on the desktop, so a simulator running beside the
  // test would make it fail.
  EXPECT_FALSE(shell.WindowClassExists("FS98MAIN"));
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"FS98MAIN";
  ASSERT_TRUE(RegisterClassW(&wc));
  // The window is never shown: FindWindowW finds hidden top-level windows too.
  HWND window = CreateWindowW(L"FS98MAIN", L"Microsoft Flight Simulator 2004", 0, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(shell.WindowClassExists("FS98MAIN"));
  DestroyWindow(window);
  // The class is still registered here, so the result depends on an open window and not on the
  // registration.
  EXPECT_FALSE(shell.WindowClassExists("FS98MAIN"));
}

}  // namespace
}  // namespace korvalin
