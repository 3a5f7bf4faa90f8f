// Microsoft Flight Simulator in the window: found through UserCfg.opt or chosen by the
// pilot, with the folder of the plans flown there, which no source names.
#include "common/text_lines.h"
#include "window/controller_fixture.h"
#include "window/settings_store.h"

namespace korvalin {
namespace {

const char kRoaming[] = "C:\\Users\\pilot\\AppData\\Roaming";
const std::string kSteamFolder = std::string(kRoaming) + "\\Microsoft Flight Simulator\\";
const char kPackages[] = "D:\\MSFS\\";
const char kPlans[] = "C:\\Users\\pilot\\Documents\\MSFS plans";
const std::string kMsfsTable = kData + TableFileName(Sim::MSFS2020);

std::string Manifest() { return "{\"content_type\": \"SCENERY\", \"title\": \"T\", \"creator\": \"C\"}"; }
std::string Layout(const std::string& path) {
  return "{\"content\": [{\"path\": \"" + path + "\", \"size\": 1, \"date\": 1}]}";
}

class MsfsWindowTest : public ControllerTest {
 protected:
  // MSFS 2020's Steam edition with its packages in `packages`: the stock fs-base and a
  // Community airport, ENBR.
  void Msfs2020(const std::string& packages = kPackages, const std::string& userCfg = kSteamFolder) {
    shell.folders[ShellFolder::RoamingAppData] = kRoaming;
    fs.AddFile(userCfg + "UserCfg.opt",
               "InstalledPackagesPath \"" + packages.substr(0, packages.size() - 1) + "\"\r\n");
    Packages(packages);
  }
  void Packages(const std::string& packages) {
    fs.AddFile(packages + "Official\\Steam\\fs-base\\manifest.json", Manifest());
    fs.AddFile(packages + "Official\\Steam\\fs-base\\layout.json", "{\"content\": []}");
    fs.AddFile(packages + "Community\\enbr\\manifest.json", Manifest());
    fs.AddFile(packages + "Community\\enbr\\layout.json", Layout("scenery/enbr.bgl"));
    fs.AddFile(packages + "Community\\enbr\\scenery\\enbr.bgl",
               bglwriter::AirportFile({bglwriter::MakeMsfsAirport("ENBR", 60.294, 5.218, 170, "Bergen Flesland")}));
  }
  int AircraftIndex(const std::string& caption) const {
    const auto it = std::find(view.aircraftList.begin(), view.aircraftList.end(), caption);
    return it == view.aircraftList.end() ? -1 : static_cast<int>(it - view.aircraftList.begin());
  }
};

// An MSFS 2020 found through its UserCfg.opt gets its row, its aircraft and its table at
// start-up, and the row of the plan folder no source names.
TEST_F(MsfsWindowTest, AnMsfsFoundIsOfferedAndItsTableBuilt) {
  Fs9Table();
  FsxTable();
  Msfs2020();
  Start();
  EXPECT_EQ(view.rows, (std::vector<Sim>{Sim::FS9, Sim::FSX, Sim::MSFS2020}));
  EXPECT_EQ(view.root[Sim::MSFS2020], kPackages);
  EXPECT_EQ(view.msfsPlanFolder, std::optional<std::string>(kNotChosen));
  const int max = AircraftIndex("iFly 737 MAX 8 (MSFS 2020)");
  ASSERT_GE(max, 0);
  EXPECT_GE(AircraftIndex("iFly 737NG plan (MSFS 2020)"), 0);
  EXPECT_EQ(AircraftIndex("iFly 737 MAX 8 (MSFS 2024)"), -1);  // 2024 was not found
  EXPECT_EQ(view.unavailable[static_cast<size_t>(max)], "");
  ASSERT_TRUE(fs.IsFile(kMsfsTable));
  EXPECT_EQ(LoadTable(fs, kMsfsTable).at(0).name, "Bergen Flesland");
}

// The plan folder the pilot chooses is kept in the settings and leads each MSFS aircraft
// to its own kind of plan; the PLN goes where the edition's Save dialog opens.
TEST_F(MsfsWindowTest, TheChosenPlanFolderLeadsToTheRoutesAndIsKept) {
  Fs9Table();
  FsxTable();
  Msfs2020();
  fs.AddFolder(kPlans);
  fs.AddFile(std::string(kPlans) + "\\ENBRENBR.route", "[RTE]\r\nORIGIN_AIRPORT=ENBR\r\nDEST_AIRPORT=ENBR\r\n");
  MainController& window = Start();
  dialogs.folders.push_back(std::string(kPlans));
  window.BrowseMsfsPlanFolder();
  EXPECT_EQ(dialogs.captions.back(), kMsfsPlanFolderDialogCaption);
  EXPECT_EQ(view.msfsPlanFolder, std::optional<std::string>(std::string(kPlans) + "\\"));
  EXPECT_EQ(IniSettingsStore(fs, kSettings).ReadString(kMsfsPlanFolderKey), kPlans);

  window.PickAircraft(AircraftIndex("iFly 737 MAX 8 (MSFS 2020)"));
  EXPECT_EQ(view.planPath, std::string(kPlans) + "\\");
  EXPECT_EQ(view.plnPath, kSteamFolder);
  dialogs.plans.push_back(std::string(kPlans) + "\\ENBRENBR.route");
  window.BrowsePlan();
  EXPECT_TRUE(Logged("open: " + std::string(kPlans) + "\\ |  | .route"));
  EXPECT_EQ(view.plnPath, kSteamFolder + "ENBRENBR_737MAX8.PLN");
  window.UpdateCommands();
  EXPECT_TRUE(view.convertEnabled);

  // A .fltplan is not the MAX's plan: Convert waits for a .route.
  dialogs.plans.push_back(std::string(kPlans) + "\\old.fltplan");
  window.BrowsePlan();
  window.UpdateCommands();
  EXPECT_FALSE(view.convertEnabled);

  // The next start finds the folder again.
  Start();
  EXPECT_EQ(view.msfsPlanFolder, std::optional<std::string>(std::string(kPlans) + "\\"));
  EXPECT_EQ(controller->Paths().planFolders.at(Aircraft::Ifly737Max8Msfs2020), std::string(kPlans) + "\\");
}

// A packages folder the pilot browses to must hold MSFS's packages; one that does is kept
// in the settings, wins over UserCfg.opt at the next start, and is given up with a warning
// once it no longer holds them.
TEST_F(MsfsWindowTest, ABrowsedPackagesFolderIsCheckedKeptAndGivenUp) {
  Fs9Table();
  FsxTable();
  Msfs2020();
  MainController& window = Start();
  dialogs.folders.push_back(std::string("E:\\Empty"));
  fs.AddFolder("E:\\Empty");
  window.BrowseRoot(Sim::MSFS2020);
  EXPECT_EQ(view.status, NotARoot(Sim::MSFS2020));
  EXPECT_EQ(view.root[Sim::MSFS2020], kPackages);

  Packages("E:\\Other\\");
  dialogs.folders.push_back(std::string("E:\\Other"));
  window.BrowseRoot(Sim::MSFS2020);
  EXPECT_EQ(dialogs.captions.back(), RootDialogCaption(Sim::MSFS2020));
  EXPECT_EQ(view.root[Sim::MSFS2020], "E:\\Other\\");
  EXPECT_EQ(IniSettingsStore(fs, kSettings).ReadString(PackagesSettingKey(Sim::MSFS2020)), "E:\\Other");
  EXPECT_EQ(dialogs.questions.back(), RebuildForNewRoot(Sim::MSFS2020));

  Start();
  EXPECT_EQ(view.root[Sim::MSFS2020], "E:\\Other\\");

  IniSettingsStore(fs, kSettings).WriteString(PackagesSettingKey(Sim::MSFS2020), "E:\\Gone");
  Start();
  EXPECT_EQ(dialogs.messages.back(), ChosenPackagesGone(Sim::MSFS2020, "E:\\Gone"));
  EXPECT_EQ(view.root[Sim::MSFS2020], kPackages);
}

// MSFS 2024 streams its scenery: it is offered once found, its plans convert without a
// table, and neither start-up nor Rebuild tries to build one.
TEST_F(MsfsWindowTest, Msfs2024ConvertsWithoutATable) {
  Fs9Table();
  FsxTable();
  shell.folders[ShellFolder::RoamingAppData] = kRoaming;
  fs.AddFile(std::string(kRoaming) + "\\Microsoft Flight Simulator 2024\\UserCfg.opt",
             "InstalledPackagesPath \"E:\\MSFS2024\"\r\n");
  fs.AddFolder("E:\\MSFS2024\\Community");
  fs.AddFolder(kPlans);
  fs.AddFile(std::string(kPlans) + "\\ENBRENGM.route", "[RTE]\r\nORIGIN_AIRPORT=ENBR\r\nDEST_AIRPORT=ENGM\r\n");
  MainController& window = Start();
  ASSERT_EQ(view.rows, (std::vector<Sim>{Sim::FS9, Sim::FSX, Sim::MSFS2024}));
  dialogs.folders.push_back(std::string(kPlans));
  window.BrowseMsfsPlanFolder();
  window.PickAircraft(AircraftIndex("iFly 737 MAX 8 (MSFS 2024)"));
  dialogs.plans.push_back(std::string(kPlans) + "\\ENBRENGM.route");
  window.BrowsePlan();
  window.Convert();
  EXPECT_EQ(view.status, kConverted);
  const std::string pln = std::string(kRoaming) + "\\Microsoft Flight Simulator 2024\\ENBRENGM_737MAX8.PLN";
  EXPECT_TRUE(fs.IsFile(pln)) << view.plnPath;
  window.Rebuild();
  EXPECT_EQ(builds.runs, 0 + 2);  // FS9's and FSX's, not 2024's

  // With 2024 alone, Rebuild says why there is nothing to build.
  registry = FakeRegistry();
  MainController& alone = Start();
  alone.Rebuild();
  EXPECT_EQ(view.status, NoAirportTableStatus(Sim::MSFS2024));
  EXPECT_EQ(builds.runs, 2);
}

// A plan whose fixes the simulator's data cannot name is converted all the same, and the
// status line warns, naming why, until the pilot's next action.
TEST_F(MsfsWindowTest, FixesWithoutNavigationDataAreAWarning) {
  shell.folders[ShellFolder::RoamingAppData] = kRoaming;
  fs.AddFile(std::string(kRoaming) + "\\Microsoft Flight Simulator 2024\\UserCfg.opt",
             "InstalledPackagesPath \"E:\\MSFS2024\"\r\n");
  fs.AddFolder("E:\\MSFS2024\\Community");
  fs.AddFolder(kPlans);
  fs.AddFile(std::string(kPlans) + "\\ENBRENGM.route",
             "[RTE]\r\nORIGIN_AIRPORT=ENBR\r\nDEST_AIRPORT=ENGM\r\n"
             "[RTE.1]\r\nName=BUB\r\nLatitude=60.1\r\nLongitude=8.0\r\nFrequency=114.60\r\n");
  MainController& window = Start();
  dialogs.folders.push_back(std::string(kPlans));
  window.BrowseMsfsPlanFolder();
  window.PickAircraft(AircraftIndex("iFly 737 MAX 8 (MSFS 2024)"));
  dialogs.plans.push_back(std::string(kPlans) + "\\ENBRENGM.route");
  window.BrowsePlan();
  log.clear();
  window.Convert();
  EXPECT_NE(view.status.find("no navigation data"), std::string::npos) << view.status;
  EXPECT_TRUE(fs.IsFile(std::string(kRoaming) + "\\Microsoft Flight Simulator 2024\\ENBRENGM_737MAX8.PLN"));
  EXPECT_TRUE(Logged("beep"));
}

// The window writes a PLN only where its box shows it: with no PLN folder known, the box
// proposes Documents and the PLN goes there, never into the program's working folder.
class NoPlnFolderTest : public MsfsWindowTest {
 protected:
  // Neither FS9 nor FSX (start-up asks, the pilot cancels) and no MSFS edition's folder;
  // the plans folder chosen at an earlier start holds ENGMENBR.route.
  void SetUp() override {
    MsfsWindowTest::SetUp();
    registry = FakeRegistry();
    shell.folders[ShellFolder::RoamingAppData] = kRoaming;
    fs.AddFolder(kPlans);
    fs.AddFile(kRoute, "[RTE]\r\nORIGIN_AIRPORT=ENGM\r\nDEST_AIRPORT=ENBR\r\n");
    fs.AddFolder(kData);
    IniSettingsStore(fs, kSettings).WriteString(kMsfsPlanFolderKey, kPlans);
  }
  // The plan chosen, the PLN box and the save dialog's proposal.
  void ExpectPlnInDocuments(MainController& window, const std::string& pln) {
    dialogs.plans.push_back(kRoute);
    window.BrowsePlan();
    EXPECT_EQ(view.plnPath, std::string(kDocs) + pln);
    dialogs.plns.push_back(std::nullopt);
    window.BrowsePln();
    EXPECT_TRUE(Logged("save: " + std::string(kDocs) + " | " + kDocs + pln));
  }
  const std::string kRoute = std::string(kPlans) + "\\ENGMENBR.route";
};

TEST_F(NoPlnFolderTest, Msfs2024ChosenEarlierWithItsEditionsFolderRenamedSince) {
  fs.AddFolder("E:\\MSFS2024\\Community");
  IniSettingsStore(fs, kSettings).WriteString(PackagesSettingKey(Sim::MSFS2024), "E:\\MSFS2024");
  MainController& window = Start();
  window.PickAircraft(AircraftIndex("iFly 737 MAX 8 (MSFS 2024)"));
  EXPECT_EQ(view.plnPath, kDocs);
  ExpectPlnInDocuments(window, "ENGMENBR_737MAX8.PLN");
  window.Convert();
  EXPECT_EQ(view.status, kConverted);
  EXPECT_TRUE(fs.IsFile(std::string(kDocs) + "ENGMENBR_737MAX8.PLN"));
}

TEST_F(NoPlnFolderTest, Msfs2020ChosenWithBrowseWithNoEditionsFolder) {
  MainController& window = Start();
  Packages("E:\\MSFS2020\\");
  dialogs.folders.push_back(std::string("E:\\MSFS2020"));
  window.BrowseRoot(Sim::MSFS2020);
  ASSERT_EQ(view.root[Sim::MSFS2020], "E:\\MSFS2020\\");
  window.PickAircraft(AircraftIndex("iFly 737 MAX 8 (MSFS 2020)"));
  EXPECT_EQ(view.plnPath, kDocs);
  ExpectPlnInDocuments(window, "ENGMENBR_737MAX8.PLN");
}

TEST_F(NoPlnFolderTest, NoAircraftChosen) {
  MainController& window = Start();
  ASSERT_EQ(view.aircraft, -1);
  ExpectPlnInDocuments(window, "ENGMENBR.PLN");
}

// An MSFS whose UserCfg.opt names a packages folder that was moved is said as a registered
// simulator whose folder is gone: a warning naming it, and a row kept to browse anew.
TEST_F(MsfsWindowTest, AGonePackagesFolderIsSaidAndItsRowKept) {
  Fs9Table();
  FsxTable();
  shell.folders[ShellFolder::RoamingAppData] = kRoaming;
  fs.AddFile(kSteamFolder + "UserCfg.opt", "InstalledPackagesPath \"D:\\Moved\"\r\n");
  MainController& window = Start();
  EXPECT_EQ(dialogs.messages,
            std::vector<std::string>{PackagesGone(Sim::MSFS2020, "D:\\Moved\\", kSteamFolder + "UserCfg.opt")});
  EXPECT_EQ(view.rows, (std::vector<Sim>{Sim::FS9, Sim::FSX, Sim::MSFS2020}));
  EXPECT_EQ(view.root[Sim::MSFS2020], kNotFound);
  const int max = AircraftIndex("iFly 737 MAX 8 (MSFS 2020)");
  ASSERT_GE(max, 0);
  EXPECT_EQ(view.unavailable[static_cast<size_t>(max)], AircraftUnavailable(Sim::MSFS2020));
  EXPECT_FALSE(fs.IsFile(kMsfsTable));

  Packages("D:\\Found\\");
  dialogs.folders.push_back(std::string("D:\\Found"));
  window.BrowseRoot(Sim::MSFS2020);
  EXPECT_EQ(view.root[Sim::MSFS2020], "D:\\Found\\");
  EXPECT_EQ(view.unavailable[static_cast<size_t>(max)], "");
  EXPECT_EQ(window.Paths().PlnFolder(Sim::MSFS2020), kSteamFolder);
}

// What start-up passed over in a UserCfg.opt is said in one box, as a build's warnings are.
TEST_F(MsfsWindowTest, AUserCfgPassedOverAtStartUpIsSaid) {
  Fs9Table();
  FsxTable();
  shell.folders[ShellFolder::RoamingAppData] = kRoaming;
  fs.AddFile(kSteamFolder + "UserCfg.opt", "InstalledPackagesPath \"MSFS\\Packages\"\r\n");
  Start();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("is a relative path"), std::string::npos) << dialogs.messages[0];
  EXPECT_EQ(dialogs.kinds, std::vector<MessageKind>{MessageKind::Warning});
}

// A chosen MSFS plans folder that is gone is said at start-up; its row says so, and the
// status line says what to choose while an MSFS aircraft has no plans to open.
TEST_F(MsfsWindowTest, AGonePlanFolderIsSaidAndTheConvertingTabSaysWhatToChoose) {
  Fs9Table();
  FsxTable();
  Msfs2020();
  fs.AddFolder(kData);
  IniSettingsStore(fs, kSettings).WriteString(kMsfsPlanFolderKey, "C:\\Gone plans");
  MainController& window = Start();
  window.EndStatusMessage();  // the start-up build's message has had its time
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages[0], MsfsPlanFolderGone("C:\\Gone plans"));
  EXPECT_EQ(view.msfsPlanFolder, std::optional<std::string>(kNotFound));
  EXPECT_EQ(view.status, kReady);

  window.PickAircraft(AircraftIndex("iFly 737 MAX 8 (MSFS 2020)"));
  EXPECT_EQ(view.planPath, "");
  EXPECT_EQ(view.status, kChooseMsfsPlanFolder);
  window.PickAircraft(AircraftIndex("iFly 737NG"));
  EXPECT_EQ(view.status, kReady);
  window.PickAircraft(AircraftIndex("iFly 737 MAX 8 (MSFS 2020)"));
  fs.AddFolder(kPlans);
  dialogs.folders.push_back(std::string(kPlans));
  window.BrowseMsfsPlanFolder();
  EXPECT_EQ(view.planPath, std::string(kPlans) + "\\");
  EXPECT_EQ(view.status, kReady);
}

// MSFS 2024's packages folder is checked as 2020's is: by what the simulator keeps there,
// its Community folder.
TEST_F(MsfsWindowTest, Msfs2024sPackagesFolderMustHoldItsCommunityFolder) {
  Fs9Table();
  FsxTable();
  shell.folders[ShellFolder::RoamingAppData] = kRoaming;
  fs.AddFile(std::string(kRoaming) + "\\Microsoft Flight Simulator 2024\\UserCfg.opt",
             "InstalledPackagesPath \"E:\\MSFS2024\"\r\n");
  fs.AddFolder("E:\\MSFS2024\\Community");
  fs.AddFolder("C:\\windows\\system32");
  MainController& window = Start();
  dialogs.folders.push_back(std::string("C:\\windows"));
  window.BrowseRoot(Sim::MSFS2024);
  EXPECT_EQ(view.status, NotARoot(Sim::MSFS2024));
  EXPECT_EQ(view.root[Sim::MSFS2024], "E:\\MSFS2024\\");
  EXPECT_EQ(IniSettingsStore(fs, kSettings).ReadString(PackagesSettingKey(Sim::MSFS2024)), "");
}

// With MSFS 2024 alone, the simulators not found say so, and Rebuild's answer fits the
// status line.
TEST_F(MsfsWindowTest, WithMsfs2024AloneTheOthersSayNotFound) {
  registry = FakeRegistry();
  shell.folders[ShellFolder::RoamingAppData] = kRoaming;
  fs.AddFile(std::string(kRoaming) + "\\Microsoft Flight Simulator 2024\\UserCfg.opt",
             "InstalledPackagesPath \"E:\\MSFS2024\"\r\n");
  fs.AddFolder("E:\\MSFS2024\\Community");
  MainController& window = Start();
  EXPECT_EQ(view.root[Sim::FS9], kNotFound);
  EXPECT_EQ(view.root[Sim::FSX], kNotFound);
  EXPECT_TRUE(view.rebuildEnabled);
  window.Rebuild();
  EXPECT_EQ(view.status, NoAirportTableStatus(Sim::MSFS2024));
  // The status bar is 470 pixels wide: what it must show whole is short.
  EXPECT_LE(view.status.size(), 80u);
}

// A Marketplace library's encrypted packages are summed up in one line of one box, which
// stays a few lines long however many there are; the scenery list names each.
TEST_F(MsfsWindowTest, EncryptedPackagesAreSummedUpInOneBox) {
  Fs9Table();
  FsxTable();
  Msfs2020();
  for (int i = 0; i < 41; ++i) {
    const std::string package = std::string(kPackages) + "Community\\market-" + std::to_string(100 + i) + "\\";
    fs.AddFile(package + "manifest.json", Manifest());
    fs.AddFile(package + "layout.json", Layout("scenery/airport.fsarchive"));
  }
  for (int i = 0; i < 12; ++i) {
    const std::string package = std::string(kPackages) + "Community\\broken-" + std::to_string(100 + i) + "\\";
    fs.AddFile(package + "manifest.json", Manifest());
    fs.AddFile(package + "layout.json", Layout("scenery/missing.bgl"));
  }
  Start();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const std::string& box = dialogs.messages[0];
  EXPECT_EQ(box.substr(0, box.find("\r\n")),
            "41 packages are encrypted: their airports inside archives cannot be read; the scenery list names them");
  // The summary line, eight of the other warnings, and how many more there are.
  const std::vector<std::string> lines = SplitLines(box);
  ASSERT_EQ(lines.size(), 10u) << box;
  EXPECT_NE(lines[1].find("BROKEN-100"), std::string::npos) << lines[1];
  // Twelve broken packages and the two names files the stock packages lack.
  EXPECT_EQ(lines[9], "... and 6 more warnings, which \"korvalin build-db\" lists in full.");
  const std::string list = fs.Contents(kData + "scens_msfs2020.txt");
  EXPECT_NE(list.find("MARKET-140\tCommunity, priority 0, encrypted"), std::string::npos) << list;
}

}  // namespace
}  // namespace korvalin
