/*
 * Tests the search for Microsoft Flight Simulator installations on a file system held in memory.
 * The parser is run on plain strings first; the other tests lay out UserCfg.opt files and packages
 * folders and then compare the installation found, the warnings and the `gone` result. The fixture
 * holds the file system, the user's folders and the warnings, and all three last through a test,
 * so loops over cases replace or clear what the case before left behind.
 */
#include "installation/msfs_install.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// The rows cover both line endings, a key in lower case followed by a tab, a repeated key, an
// unclosed quote and a last line without a line feed. A key without a value gives the same empty
// result as no key at all.
TEST(InstalledPackagesPathTest, TakesTheFolderOfTheFirstLineNamingIt) {
  const struct {
    const char* userCfg;
    const char* folder;
  } cases[] = {
      {"InstalledPackagesPath \"D:\\MSFS\\Packages\"\r\n", "D:\\MSFS\\Packages"},
      {"Version 1\nInstalledPackagesPath D:\\MSFS\\Packages\n", "D:\\MSFS\\Packages"},
      {"  installedpackagespath\t\"E:\\My Packages\"  \r\n", "E:\\My Packages"},
      {"InstalledPackagesPath \"D:\\A\"\nInstalledPackagesPath \"D:\\B\"\n", "D:\\A"},
      {"InstalledPackagesPath \"D:\\Open", "D:\\Open"},
      // A setting whose name merely starts alike is another setting.
      {"InstalledPackagesPathOld \"D:\\Old\"\nInstalledPackagesPath \"D:\\New\"", "D:\\New"},
      {"InstalledPackagesPath\n", ""},
      {"Graphics {\n}\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(InstalledPackagesPath(c.userCfg), c.folder) << c.userCfg;
}

// These end with a backslash because the code under test and the helpers append names to them
// directly.
constexpr char kLocal[] = "C:\\Users\\pilot\\AppData\\Local\\";
constexpr char kRoaming[] = "C:\\Users\\pilot\\AppData\\Roaming\\";
constexpr char kStore2020[] = "C:\\Users\\pilot\\AppData\\Local\\Packages\\Microsoft.FlightSimulator_8wekyb3d8bbwe\\";
constexpr char kSteam2020[] = "C:\\Users\\pilot\\AppData\\Roaming\\Microsoft Flight Simulator\\";

// Both application data folders are set for every test, while the disk starts empty: a test sees
// only the editions it adds itself.
class FindMsfsInstallTest : public testing::Test {
 protected:
  void SetUp() override {
    folders.localAppDataPath = kLocal;
    folders.roamingAppDataPath = kRoaming;
  }
  // A packages folder as MSFS 2020 installs it: an Official folder with its fs-base.
  void AddPackages(const std::string& folder, const char* store = "Steam") {
    // A file, not just a folder, since the search for the Official folder asks for files.
    fs.AddFile(folder + "\\Official\\" + store + "\\fs-base\\layout.json", "{}");
    fs.AddFolder(folder + "\\Community");
  }
  // `folder` must end with a backslash, as the file name is appended to it; `packages` is written
  // as given, and the tests leave its last backslash off to see it added.
  void AddUserCfg(const std::string& folder, const std::string& packages) {
    fs.AddFile(folder + "UserCfg.opt", "InstalledPackagesPath \"" + packages + "\"\r\n");
  }
  // Passes no `gone`, so a packages folder that is missing comes back as a warning.
  std::optional<MsfsInstall> Find(Sim sim = Sim::MSFS2020) { return FindMsfsInstall(fs, folders, sim, warnings); }

  MemoryFileSystem fs;
  SimFolders folders;
  std::vector<std::string> warnings;
};

TEST_F(FindMsfsInstallTest, EachEditionLeadsToItsPackagesAndPlanFolders) {
  const struct {
    std::string userCfgFolder;
    std::string plnFolder;
  } cases[] = {
      {std::string(kStore2020) + "LocalCache\\", std::string(kStore2020) + "LocalState\\"},
      {kSteam2020, kSteam2020},
      {std::string(kLocal) + "MSFSPackages\\", std::string(kLocal) + "MSFSPackages\\"},
  };
  for (const auto& c : cases) {
    // A fresh disk, or the UserCfg.opt of the case before would still be there and compete with
    // this one.
    fs = MemoryFileSystem();
    AddPackages("D:\\MSFS");
    AddUserCfg(c.userCfgFolder, "D:\\MSFS");
    const std::optional<MsfsInstall> install = Find();
    ASSERT_TRUE(install) << c.userCfgFolder;
    EXPECT_EQ(install->userCfg, c.userCfgFolder + "UserCfg.opt");
    EXPECT_EQ(install->packagesFolder, "D:\\MSFS\\");
    EXPECT_EQ(install->officialFolder, "D:\\MSFS\\Official\\Steam\\");
    EXPECT_EQ(install->communityFolder, "D:\\MSFS\\Community\\");
    EXPECT_EQ(install->plnFolder, c.plnFolder);
  }
  // The warnings are not cleared between the cases, so this covers all of them.
  EXPECT_TRUE(warnings.empty());
}

TEST_F(FindMsfsInstallTest, TheSteamOfficialFolderWinsWhenBothAreThere) {
  AddPackages("D:\\MSFS", "OneStore");
  AddUserCfg(std::string(kStore2020) + "LocalCache\\", "D:\\MSFS");
  EXPECT_EQ(Find()->officialFolder, "D:\\MSFS\\Official\\OneStore\\");
  // The OneStore folder stays in place, so the second result shows which store is preferred and
  // not merely which is there.
  AddPackages("D:\\MSFS", "Steam");
  EXPECT_EQ(Find()->officialFolder, "D:\\MSFS\\Official\\Steam\\");
}

TEST_F(FindMsfsInstallTest, TheUserCfgWrittenLastWins) {
  AddPackages("D:\\Store");
  AddPackages("E:\\Steam");
  AddUserCfg(std::string(kStore2020) + "LocalCache\\", "D:\\Store");
  AddUserCfg(kSteam2020, "E:\\Steam");
  // The Store file is the newer at first, 200 against 100, then the Steam file at 300. The winner
  // changes while the order of the editions does not, so only the times can have decided.
  fs.SetModifiedTime(std::string(kStore2020) + "LocalCache\\UserCfg.opt", 200);
  fs.SetModifiedTime(std::string(kSteam2020) + "UserCfg.opt", 100);
  EXPECT_EQ(Find()->packagesFolder, "D:\\Store\\");
  fs.SetModifiedTime(std::string(kSteam2020) + "UserCfg.opt", 300);
  EXPECT_EQ(Find()->packagesFolder, "E:\\Steam\\");
}

// The rows stop ReadEdition at different steps: the first two when the drive path is resolved, the
// third when the folder's contents are checked, the last when no value is found.
TEST_F(FindMsfsInstallTest, AValueThatNamesNoPackagesFolderIsPassedOverWithAWarning) {
  const struct {
    const char* userCfg;
    const char* warning;
  } cases[] = {
      {"InstalledPackagesPath \"\\\\server\\share\\MSFS\"", "is a network or device path"},
      {"InstalledPackagesPath \"MSFS\\Packages\"", "is a relative path"},
      {"InstalledPackagesPath \"D:\\Elsewhere\"", "holds no Microsoft Flight Simulator 2020 packages"},
      {"Graphics {\n}\n", "has no InstalledPackagesPath"},
  };
  for (const auto& c : cases) {
    fs = MemoryFileSystem();
    warnings.clear();
    // A good packages folder lies on the disk in every case; it must not be found unless a
    // UserCfg.opt names it.
    AddPackages("D:\\MSFS");
    // This folder exists but is empty, so it is turned down for what it holds.
    fs.AddFolder("D:\\Elsewhere");
    fs.AddFile(std::string(kSteam2020) + "UserCfg.opt", c.userCfg);
    EXPECT_FALSE(Find()) << c.userCfg;
    ASSERT_EQ(warnings.size(), 1u) << c.userCfg;
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(kSteam2020), std::string::npos) << warnings[0];
  }
}

TEST_F(FindMsfsInstallTest, AFileFarTooLargeIsNotRead) {
  AddPackages("D:\\MSFS");
  // 17 << 20 is 17,825,792 bytes of filler. The valid setting after it stands on a line of its
  // own, so the parser would find it if the file were read.
  fs.AddFile(std::string(kSteam2020) + "UserCfg.opt",
             std::string(17 << 20, 'x') + "\nInstalledPackagesPath \"D:\\MSFS\"");
  EXPECT_FALSE(Find());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("more than any configuration file holds"), std::string::npos) << warnings[0];
}

TEST_F(FindMsfsInstallTest, WithoutTheUserFoldersNothingIsLookedFor) {
  AddPackages("D:\\MSFS");
  AddUserCfg(kSteam2020, "D:\\MSFS");
  // The UserCfg.opt is still on the disk, but with both bases empty ReadEdition returns before it
  // builds a path, hence no warning either.
  folders.localAppDataPath.clear();
  folders.roamingAppDataPath.clear();
  EXPECT_FALSE(Find());
  EXPECT_TRUE(warnings.empty());
}

// 2024 streams its stock scenery: its packages folder needs no Official folder, and a
// Community folder is taken when there.
TEST_F(FindMsfsInstallTest, A2024PackagesFolderNeedsNoOfficialFolder) {
  fs.AddFolder("D:\\MSFS 2024\\Community");
  AddUserCfg(std::string(kRoaming) + "Microsoft Flight Simulator 2024\\", "D:\\MSFS 2024");
  const std::optional<MsfsInstall> install = Find(Sim::MSFS2024);
  ASSERT_TRUE(install);
  EXPECT_EQ(install->officialFolder, "");
  EXPECT_EQ(install->communityFolder, "D:\\MSFS 2024\\Community\\");
  // The only UserCfg.opt lies in the 2024 folder, and the packages folder it names has no Official
  // folder.
  EXPECT_FALSE(Find(Sim::MSFS2020));
}

TEST_F(FindMsfsInstallTest, AFolderThePilotNamesTakesThePlanFolderOfAnEditionThere) {
  AddPackages("D:\\MSFS");
  // Only this edition's folder exists, so MsfsInstallAt passes over the others. It holds no
  // UserCfg.opt, and none is needed when the folder is given.
  fs.AddFolder(kSteam2020);
  const std::optional<MsfsInstall> install = MsfsInstallAt(fs, folders, Sim::MSFS2020, "D:\\MSFS");
  ASSERT_TRUE(install);
  EXPECT_EQ(install->userCfg, "");
  EXPECT_EQ(install->officialFolder, "D:\\MSFS\\Official\\Steam\\");
  EXPECT_EQ(install->plnFolder, kSteam2020);
  EXPECT_FALSE(MsfsInstallAt(fs, folders, Sim::MSFS2020, "D:\\Nothing"));
}

// The window reports a packages folder that is gone as a simulator whose folder is gone;
// without it asking, the folder is passed over with a warning as before.
TEST_F(FindMsfsInstallTest, AGonePackagesFolderIsGivenToWhoAsksForIt) {
  // D:\Moved is never added to the disk.
  AddUserCfg(kSteam2020, "D:\\Moved");
  std::optional<MsfsInstall> gone;
  EXPECT_FALSE(FindMsfsInstall(fs, folders, Sim::MSFS2020, warnings, &gone));
  EXPECT_TRUE(warnings.empty());
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->packagesFolder, "D:\\Moved\\");
  EXPECT_EQ(gone->userCfg, std::string(kSteam2020) + "UserCfg.opt");
  // The same disk without `gone`: the missing folder now costs one warning.
  EXPECT_FALSE(Find());
  EXPECT_EQ(warnings.size(), 1u);

  // An edition found wins over one whose folder is gone.
  AddPackages("D:\\MSFS");
  AddUserCfg(std::string(kLocal) + "MSFSPackages\\", "D:\\MSFS");
  gone.reset();
  const std::optional<MsfsInstall> found = FindMsfsInstall(fs, folders, Sim::MSFS2020, warnings, &gone);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->packagesFolder, "D:\\MSFS\\");
  // The Steam edition still names D:\Moved, so ReadEdition did fill `gone` on the way;
  // FindMsfsInstall cleared it because another edition was found.
  EXPECT_FALSE(gone);
}

// Any folder would pass for MSFS 2024's packages folder otherwise: it must hold the
// Community folder, all the simulator keeps there.
TEST_F(FindMsfsInstallTest, A2024PackagesFolderMustHoldItsCommunityFolder) {
  // Makes C:\windows an existing folder without a Community folder in it. Adding that folder
  // further down is the one change that lets it pass.
  fs.AddFolder("C:\\windows\\system32");
  EXPECT_FALSE(MsfsInstallAt(fs, folders, Sim::MSFS2024, "C:\\windows"));
  AddUserCfg(std::string(kRoaming) + "Microsoft Flight Simulator 2024\\", "C:\\windows");
  EXPECT_FALSE(Find(Sim::MSFS2024));
  fs.AddFolder("C:\\windows\\Community");
  EXPECT_TRUE(MsfsInstallAt(fs, folders, Sim::MSFS2024, "C:\\windows"));
}

}  // namespace
}  // namespace korvalin
