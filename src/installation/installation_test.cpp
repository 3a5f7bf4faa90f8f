/*
 * Checks how start-up turns registry values and folders into InstallPaths, using a registry, a
 * shell and a file system held in memory. A test sets up these fakes, usually calls Init() as one
 * start-up, and compares the roots, PLN folders and found aircraft. The fakes keep their contents
 * between calls of Init(), so a second call shows what the next start-up would read. Tests that
 * loop over cases replace the registry, and where needed the file system, so that one row's values
 * don't reach the next.
 */
#include "installation/installation.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "installation/installation_fixture.h"
#include "platform/fake_registry.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// Without a trailing backslash, which InitPaths adds.
const char kDocs[] = "C:\\Users\\pilot\\Documents";

// Holds the fakes that stand for one computer. The local and roaming application data folders are
// left unset, so a test that needs them sets them itself.
class InstallationTest : public testing::Test {
 protected:
  void SetUp() override {
    shell.folders[ShellFolder::Documents] = kDocs;
    shell.folders[ShellFolder::CommonAppData] = "C:\\ProgramData";
    fs.AddFolder(kDocs);
  }
  // Each call starts from an empty InstallPaths, so nothing found by an earlier call can hide a
  // missing result.
  InstallPaths Init() {
    InstallPaths p;
    InitPaths(p, registry, shell, fs);
    return p;
  }
  MemoryFileSystem fs;
  FakeRegistry registry;
  FakeShell shell;
};

// With no root and no planner folder on disk, the PLN folders fall back to Documents. FSX's
// English folder name is proposed only once FSX has a root.
TEST_F(InstallationTest, NothingInstalled) {
  const InstallPaths p = Init();
  EXPECT_EQ(p.folders.documentsPath, "C:\\Users\\pilot\\Documents\\");
  EXPECT_EQ(p.folders.commonDataPath, "C:\\ProgramData\\");
  EXPECT_EQ(p.folders.dataFolder, "C:\\ProgramData\\Vornholt Soft\\Tasmerin\\");
  EXPECT_EQ(p.folders.Root(Sim::FS9), "");
  EXPECT_EQ(p.folders.Root(Sim::FSX), "");
  EXPECT_EQ(p.PlnFolder(Sim::FS9), "C:\\Users\\pilot\\Documents\\");
  EXPECT_EQ(p.PlnFolder(Sim::FSX), "C:\\Users\\pilot\\Documents\\");
  EXPECT_TRUE(p.planFolders.empty());
}

// FS9's value is stored without a backslash and gets one added; FSX's is taken as it stands. An
// empty value differs too: for FS9 it counts as a root and becomes "\", for FSX it names none. The
// registry isn't reset between rows, since each row overwrites both values.
TEST_F(InstallationTest, RootsKeepTheirOppositeForms) {
  struct {
    const char* fs9Value;
    const char* fsxValue;
    const char* fs9Path;
    const char* fsxPath;
  } cases[] = {
      {"D:\\FS9", "D:\\FSX\\", "D:\\FS9\\", "D:\\FSX\\"},
      {"D:\\FS9\\", "D:\\FSX", "D:\\FS9\\\\", "D:\\FSX"},  // read back exactly as stored
      {"", "", "\\", ""},
  };
  for (const auto& c : cases) {
    registry.Set(Fs9Key(), "EXE Path", std::string(c.fs9Value));
    registry.Set(FsxKey(), "SetupPath", std::string(c.fsxValue));
    const InstallPaths p = Init();
    EXPECT_EQ(p.folders.Root(Sim::FS9), c.fs9Path);
    EXPECT_EQ(p.folders.Root(Sim::FSX), c.fsxPath);
  }
}

// The sources are tried in the order boxed key, machine-wide Steam key, user's Steam key, and an
// empty value is passed over like a missing one. The boxed value is kept as stored, while a Steam
// value gets its backslash if it lacks one: "E:\Steam\FSX" becomes "E:\Steam\FSX\".
TEST_F(InstallationTest, FsxRootFromTheBoxedKeyElseTheSteamEdition) {
  struct Case {
    const char* name;
    // `std::nullopt` leaves the value out of the registry; "" writes an empty one.
    std::optional<std::string> boxed, steamMachine, steamUser;
    std::string fsxPath;
    bool steam;
  } cases[] = {
      {"boxed wins", "D:\\FSX\\", "E:\\Steam\\FSX", "F:\\Mine\\FSX\\", "D:\\FSX\\", false},
      {"boxed alone, kept as stored", "D:\\FSX", std::nullopt, std::nullopt, "D:\\FSX", false},
      {"no boxed key: machine-wide Steam", std::nullopt, "E:\\Steam\\FSX", "F:\\Mine\\FSX\\", "E:\\Steam\\FSX\\", true},
      {"an empty boxed value is none", "", "E:\\Steam\\FSX\\", std::nullopt, "E:\\Steam\\FSX\\", true},
      {"then the user's Steam", std::nullopt, std::nullopt, "F:\\Mine\\FSX", "F:\\Mine\\FSX\\", true},
      {"an empty machine-wide value is none", std::nullopt, "", "F:\\Mine\\FSX\\", "F:\\Mine\\FSX\\", true},
      {"none", std::nullopt, std::nullopt, std::nullopt, "", false},
      {"only empty values", "", "", "", "", false},
  };
  for (const Case& c : cases) {
    registry = FakeRegistry();
    // FS9's root is set in every row to show that the search for FSX leaves it alone.
    registry.Set(Fs9Key(), "EXE Path", std::string("C:\\FS9"));
    if (c.boxed) registry.Set(FsxKey(), "SetupPath", *c.boxed);
    if (c.steamMachine) registry.Set(FsxSteamKey(), "install_path", *c.steamMachine);
    if (c.steamUser) registry.SetUser(FsxSteamUserKey(), "AppPath", *c.steamUser);
    const InstallPaths p = Init();
    EXPECT_EQ(p.folders.Root(Sim::FSX), c.fsxPath) << c.name;
    EXPECT_EQ(SteamEdition(p.folders), c.steam) << c.name;
    EXPECT_EQ(p.folders.Root(Sim::FS9), "C:\\FS9\\") << c.name;
  }
}

TEST_F(InstallationTest, SteamEditionIsReadFromItsOwnHives) {
  // The user's key lies below HKEY_CURRENT_USER only, the Dovetail key below
  // HKEY_LOCAL_MACHINE only: the same paths in the other hive are somebody else's.
  registry.Set(FsxSteamUserKey(), "AppPath", std::string("F:\\Machine\\FSX\\"));
  // Each value has the right key and name but the wrong hive, so a reader that mixed up the hives
  // would find a root here.
  registry.SetUser(FsxSteamKey(), "install_path", std::string("F:\\User\\FSX\\"));
  EXPECT_EQ(Init().folders.Root(Sim::FSX), "");
}

// The key's value has no trailing backslash. The plan folder is found only if one is added before
// "iFly\747-400\navdata\FLTPLAN\" is joined to it.
TEST_F(InstallationTest, SteamEditionPlanFoldersLieBelowItsRoot) {
  registry.Set(FsxSteamKey(), "install_path", std::string("E:\\Steam\\FSX"));
  fs.AddFolder("E:\\Steam\\FSX\\iFly\\747-400\\navdata\\FLTPLAN");
  EXPECT_EQ(FoundAircraft(Init()), (std::vector<Aircraft>{Aircraft::Ifly747X}));
}

// The chosen root is written to source 0 while the Steam key, source 1, stays as it was. From then
// on the boxed key wins, so SteamEdition, which asks for a source above 0, turns false both at
// once and after the next start-up.
TEST_F(InstallationTest, ChosenFsxRootGoesToTheBoxedKeyAlsoOverTheSteamEdition) {
  registry.Set(FsxSteamKey(), "install_path", std::string("E:\\Steam\\FSX"));
  InstallPaths p = Init();
  ASSERT_TRUE(SteamEdition(p.folders));
  WriteSimRoot(p, registry, Sim::FSX, "G:\\Chosen\\FSX");
  EXPECT_EQ(std::get<std::string>(*registry.Get(FsxKey(), "SetupPath")), "G:\\Chosen\\FSX\\");
  EXPECT_EQ(std::get<std::string>(*registry.Get(FsxSteamKey(), "install_path")), "E:\\Steam\\FSX");
  // What the window now uses is what the next start-up reads.
  EXPECT_EQ(p.folders.Root(Sim::FSX), "G:\\Chosen\\FSX\\");
  EXPECT_FALSE(SteamEdition(p.folders));
  const InstallPaths next = Init();
  EXPECT_EQ(next.folders.Root(Sim::FSX), p.folders.Root(Sim::FSX));
  EXPECT_EQ(SteamEdition(next.folders), SteamEdition(p.folders));
}

// Each root is passed in the form opposite to the one its key stores: FS9's loses its backslash in
// the registry, FSX's gains one. Read back, both end with exactly one.
TEST_F(InstallationTest, WriteSimRootStoresAndReadsBackTheSameRoot) {
  InstallPaths p = Init();
  WriteSimRoot(p, registry, Sim::FS9, "D:\\FS9\\");
  WriteSimRoot(p, registry, Sim::FSX, "D:\\FSX");
  EXPECT_EQ(std::get<std::string>(*registry.Get(Fs9Key(), "EXE Path")), "D:\\FS9");
  EXPECT_EQ(std::get<std::string>(*registry.Get(FsxKey(), "SetupPath")), "D:\\FSX\\");
  EXPECT_EQ(p.folders.Root(Sim::FS9), "D:\\FS9\\");
  EXPECT_EQ(p.folders.Root(Sim::FSX), "D:\\FSX\\");
  const SimFolders roots = ReadSimRoots(registry, fs);
  EXPECT_EQ(roots.Root(Sim::FS9), "D:\\FS9\\");
  EXPECT_EQ(roots.Root(Sim::FSX), "D:\\FSX\\");

  // From here on the fake refuses writes, which WriteSimRoot passes on as an Error.
  registry.readOnly = true;
  try {
    WriteSimRoot(p, registry, Sim::FS9, "E:\\Other");
    // Reached only when nothing was thrown, so a write that silently succeeds fails the test.
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(),
                 "The registry value \"EXE Path\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight "
                 "Simulator\\9.0 cannot be written: Windows does not allow this program to. Please, start the program "
                 "as an administrator to change it.");
  }
  EXPECT_EQ(p.folders.Root(Sim::FS9), "D:\\FS9\\");  // unchanged when the registry refused
}

// Three stages: a folder missing its last level isn't found, folders added later are found by the
// next start-up, and a root that is taken away takes its aircraft along.
TEST_F(InstallationTest, FoundPlanFoldersFollowTheDisk) {
  registry.Set(Fs9Key(), "EXE Path", std::string("D:\\FS9"));
  fs.AddFolder("D:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN");
  fs.AddFolder("D:\\FS9\\iFly\\737NG\\navdata");  // no FLTPLAN folder
  EXPECT_EQ(FoundAircraft(Init()), (std::vector<Aircraft>{Aircraft::Ifly747}));

  registry.Set(FsxKey(), "SetupPath", std::string("E:\\FSX\\"));
  fs.AddFolder("D:\\FS9\\iFly\\737NG\\navdata\\FLTPLAN");
  fs.AddFolder("E:\\FSX\\iFly\\737NG\\navdata\\FLTPLAN");
  fs.AddFolder("E:\\FSX\\iFly\\747-400\\navdata\\FLTPLAN");
  // The aircraft come in table order, not in the order their folders were made: FS9's 737NG was
  // added after its 747 but is listed first.
  EXPECT_EQ(FoundAircraft(Init()),
            (std::vector<Aircraft>{Aircraft::Ifly737NG, Aircraft::Ifly747, Aircraft::Ifly737NGX, Aircraft::Ifly747X}));

  InstallPaths p = Init();
  // FSX's folders are still on disk. Its aircraft must vanish because the root is gone and
  // FindPlanFolders clears the earlier finds.
  p.folders.roots.erase(Sim::FSX);
  FindPlanFolders(p, fs);
  EXPECT_EQ(FoundAircraft(p), (std::vector<Aircraft>{Aircraft::Ifly737NG, Aircraft::Ifly747}));
}

// When LangID is present only that language's folder is tried, then Documents. With 1049 and only
// the English folder on disk the result is Documents, although FSX is installed. Without LangID a
// folder of any listed language will do, and the English name is proposed for an installed FSX
// even before it exists.
TEST_F(InstallationTest, PlnFoldersByLanguage) {
  const std::string docs = std::string(kDocs) + "\\";
  struct {
    // None leaves LangID out of the key.
    std::optional<uint32_t> lang;
    const char* folder;
    // Whether `folder` is made on disk before start-up.
    bool exists;
    std::string fsxPln;
    bool installed = true;  // the Steam Edition's key names FSX's root
  } cases[] = {
      {1033, "Flight Simulator X Files", true, docs + "Flight Simulator X Files\\"},
      {1031, "Flight Simulator X Files", true, docs + "Flight Simulator X Files\\"},
      {1049, "Файлы Flight Simulator X", true, docs + "Файлы Flight Simulator X\\"},
      {1049, "Flight Simulator X Files", true, docs},  // the Russian folder is missing
      {1033, "Flight Simulator X Files", false, docs},
      // No language in the key (the Steam Edition's): whichever folder exists, else the
      // English name, which FSX makes when it first starts.
      {std::nullopt, "Flight Simulator X Files", true, docs + "Flight Simulator X Files\\"},
      {std::nullopt, "Файлы Flight Simulator X", true, docs + "Файлы Flight Simulator X\\"},
      {std::nullopt, "Flight Simulator X Files", false, docs + "Flight Simulator X Files\\"},
      {std::nullopt, "Flight Simulator X Files", false, docs, false},  // no FSX at all
  };
  for (const auto& c : cases) {
    // A fresh disk for each row: a folder left from an earlier one would be found by the rows
    // without a language.
    fs = MemoryFileSystem();
    fs.AddFolder(kDocs);
    // Present in every row, so the last check shows that FS9's folder doesn't depend on FSX's
    // language or root.
    fs.AddFolder(docs + "Flight Simulator Files");
    if (c.exists) fs.AddFolder(docs + c.folder);
    registry = FakeRegistry();
    if (c.lang) registry.Set(FsxKey(), "LangID", *c.lang);
    // The root comes from the Steam key while LangID, when set, lies in the boxed key: the
    // language is read there whichever source named the root.
    if (c.installed) registry.Set(FsxSteamKey(), "install_path", std::string("E:\\Steam\\FSX"));
    const InstallPaths p = Init();
    EXPECT_EQ(p.PlnFolder(Sim::FSX), c.fsxPln) << c.folder;
    EXPECT_EQ(p.PlnFolder(Sim::FS9), docs + "Flight Simulator Files\\");
  }
}

// A value of the wrong type stops start-up with a message that names it, rather than being
// converted or taken as missing.
TEST_F(InstallationTest, ValuesOfTheWrongTypeNameTheValue) {
  // An unsigned number, where the root has to be text.
  registry.Set(Fs9Key(), "EXE Path", 5u);
  try {
    Init();
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(),
                 "The registry value \"EXE Path\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight "
                 "Simulator\\9.0 is not text (REG_SZ). Please, correct or delete it with the Registry Editor.");
  }
  // The bad "EXE Path" has to go first: roots are read before languages, so its error would come
  // up again and hide the one for LangID.
  registry = FakeRegistry();
  registry.Set(FsxKey(), "LangID", std::string("1049"));
  try {
    Init();
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(),
                 "The registry value \"LangID\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight "
                 "Simulator\\10.0 is not a number (REG_DWORD). Please, correct or delete it with the Registry Editor.");
  }
}

// FS9 needs both fs9.exe and fs2000.cfg. D:\Half has only the first, and in D:\Dir the name
// fs9.exe belongs to a folder, which doesn't count as a file.
TEST_F(InstallationTest, SimRootsNeedTheirMarkerFiles) {
  fs.AddFile("D:\\FS9\\fs9.exe", "");
  fs.AddFile("D:\\Half\\fs9.exe", "");
  fs.AddFile("D:\\FS9\\fs2000.cfg", "");
  fs.AddFile("D:\\FSX\\fsx.exe", "");
  fs.AddFolder("D:\\Dir\\fs9.exe");
  fs.AddFile("D:\\Dir\\fs2000.cfg", "");
  EXPECT_TRUE(IsSimRoot(fs, Sim::FS9, "D:\\FS9"));
  EXPECT_TRUE(IsSimRoot(fs, Sim::FS9, "D:\\FS9\\"));
  EXPECT_FALSE(IsSimRoot(fs, Sim::FS9, "D:\\Half"));
  EXPECT_FALSE(IsSimRoot(fs, Sim::FS9, "D:\\Dir"));
  EXPECT_FALSE(IsSimRoot(fs, Sim::FS9, "D:\\FSX"));
  EXPECT_TRUE(IsSimRoot(fs, Sim::FSX, "D:\\FSX"));
  EXPECT_FALSE(IsSimRoot(fs, Sim::FSX, "D:\\FS9"));
}

// Prepar3D is found through the user's key first, then the machine's 64-bit view; a value
// counts only when its folder holds Prepar3D.exe, so that a key left by an uninstalled
// version does not hide the installed one.
TEST_F(InstallationTest, Prepar3dRootFromTheUserKeyThenTheMachines64BitView) {
  // A row with an empty `root` expects none to be found; its `source` is then not looked at.
  struct Case {
    const char* name;
    const char* userValue;     // null: no value
    const char* machineValue;  // in the 64-bit view; null: no value
    const char* own32Value;    // in the 32-bit program's own view; null: no value
    const char* root;
    size_t source;
  } cases[] = {
      {"user key", "D:\\P3D\\", "E:\\P3D\\", nullptr, "D:\\P3D\\", 0},
      {"user key without its backslash", "D:\\P3D", nullptr, nullptr, "D:\\P3D\\", 0},
      {"machine key", nullptr, "E:\\P3D", nullptr, "E:\\P3D\\", 1},
      {"user key without Prepar3D.exe", "F:\\Gone\\", "E:\\P3D\\", nullptr, "E:\\P3D\\", 1},
      {"empty user value", "", "E:\\P3D\\", nullptr, "E:\\P3D\\", 1},
      {"only the 32-bit view", nullptr, nullptr, "E:\\P3D\\", "", 0},
      {"nothing", nullptr, nullptr, nullptr, "", 0},
  };
  fs.AddFile("D:\\P3D\\Prepar3D.exe", "");
  fs.AddFile("E:\\P3D\\Prepar3D.exe", "");
  // The folder exists but holds no Prepar3D.exe, so the row that uses it is decided by the marker
  // file and not by a missing folder.
  fs.AddFolder("F:\\Gone");
  for (const Case& c : cases) {
    registry = FakeRegistry();
    if (c.userValue) registry.SetUser(P3dUserKey(Sim::P3D5), "AppPath", std::string(c.userValue));
    if (c.machineValue) registry.SetWide(P3dMachineKey(Sim::P3D5), "SetupPath", std::string(c.machineValue));
    // Same key and value name as the machine source, but in the view that source doesn't read, so
    // on its own it must give no root.
    if (c.own32Value) registry.Set(P3dMachineKey(Sim::P3D5), "SetupPath", std::string(c.own32Value));
    const InstallPaths p = Init();
    EXPECT_EQ(p.folders.Root(Sim::P3D5), c.root) << c.name;
    // Without a root there is no entry in `roots`, and `at` would throw.
    if (*c.root) {
      EXPECT_EQ(p.folders.roots.at(Sim::P3D5).source, c.source) << c.name;
    }
    // The versions have separate keys: a root found for v5 must not show up under v4 or v6.
    EXPECT_EQ(p.folders.Root(Sim::P3D4), "") << c.name;
    EXPECT_EQ(p.folders.Root(Sim::P3D6), "") << c.name;
  }
}

// Goes from an unknown Prepar3D through the pilot's choice to the next start-up. At first
// Prepar3D.exe is on disk but no key names its folder, so the simulator counts as not installed
// and its PLN folder is Documents.
TEST_F(InstallationTest, Prepar3dRootChosenIsStoredInTheUserKeyAndItsFoldersAreFound) {
  shell.folders[ShellFolder::LocalAppData] = "C:\\Users\\pilot\\AppData\\Local";
  shell.folders[ShellFolder::RoamingAppData] = "C:\\Users\\pilot\\AppData\\Roaming";
  fs.AddFile("D:\\P3D6\\Prepar3D.exe", "");
  fs.AddFolder("D:\\P3D6\\iFly\\737NG\\navdata\\FLTPLAN");
  InstallPaths p = Init();
  EXPECT_EQ(p.folders.localAppDataPath, "C:\\Users\\pilot\\AppData\\Local\\");
  EXPECT_EQ(p.folders.roamingAppDataPath, "C:\\Users\\pilot\\AppData\\Roaming\\");
  EXPECT_EQ(p.PlnFolder(Sim::P3D6), std::string(kDocs) + "\\");  // not installed

  WriteSimRoot(p, registry, Sim::P3D6, "D:\\P3D6");
  // The fake's Get takes the user's hive as a prefix of the key.
  EXPECT_EQ(std::get<std::string>(*registry.Get("HKEY_CURRENT_USER\\" + P3dUserKey(Sim::P3D6), "AppPath")),
            "D:\\P3D6\\");
  // The choice goes to the first source only; the machine's key is not written.
  EXPECT_FALSE(registry.Get(P3dMachineKey(Sim::P3D6), "SetupPath"));
  // WriteSimRoot changes just the root, so a new start-up is needed before the aircraft and the
  // PLN folder follow.
  p = Init();
  EXPECT_EQ(p.folders.Root(Sim::P3D6), "D:\\P3D6\\");
  EXPECT_EQ(FoundAircraft(p), std::vector<Aircraft>{Aircraft::Ifly737NGP3D6});
  // Prepar3D makes its Files folder on its first start: an installed one has it proposed.
  EXPECT_EQ(p.PlnFolder(Sim::P3D6), std::string(kDocs) + "\\Prepar3D v6 Files\\");
}

// SetUp gives the shell neither folder. They must stay empty, since a backslash added to nothing
// would name the drive's root.
TEST_F(InstallationTest, UnknownUserFoldersStayEmpty) {
  const InstallPaths p = Init();
  EXPECT_EQ(p.folders.localAppDataPath, "");
  EXPECT_EQ(p.folders.roamingAppDataPath, "");
}

}  // namespace
}  // namespace korvalin
