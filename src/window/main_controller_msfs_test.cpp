// Microsoft Flight Simulator in the window: found through UserCfg.opt or chosen by the
// pilot, with the folder of the plans flown there, which no source names.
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
  EXPECT_EQ(view.status, NoAirportTable(Sim::MSFS2024));
  EXPECT_EQ(builds.runs, 2);
}

}  // namespace
}  // namespace korvalin
