// Start-up, its error rule, the settings, the skin list and closing.
#include "airportdb/table/lookup_route.h"
#include "window/controller_fixture.h"

namespace korvalin {
namespace {

const std::string kFs9Caption = "folder: Specify the path to the Flight Simulator 9's root folder";
const std::string kFsxCaption = "folder: Specify the path to the Flight Simulator X's root folder";
const std::string kCopyright = "copyright: Korvalin v1.0.0.0, by the Korvalin developers";

using StartupTest = ControllerTest;

TEST_F(StartupTest, FirstStartAsksForTheRootsBuildsTheTableAndSettlesOnReady) {
  registry = FakeRegistry();
  PlanFolders({1});
  dialogs.folders = {std::string("C:\\FS9"), std::nullopt};
  Make().Startup();
  EXPECT_EQ(log, (Log{"apply Air", std::string("message: ") + kRootsMissing, kFs9Caption, kFsxCaption,
                      "beep",  // a cancelled folder dialog beeps whatever the sound setting
                      std::string("message: ") + kRootNotGiven, "root FS9: C:\\FS9\\", "root FSX: not found", "splash",
                      "hide splash", "focus rebuild", std::string("status: ") + kBuilt, "timer start 6000",
                      "select aircraft 1", "plan: C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\",
                      std::string("pln: ") + kFs9Pln, kCopyright, "tab Converting", "sound 1"}));
  // The build's result stays its while before the status line settles on "Ready".
  EXPECT_TRUE(timer.running);
  EXPECT_EQ(std::get<std::string>(*registry.Get(Fs9Key(), "EXE Path")), "C:\\FS9");
  EXPECT_FALSE(registry.Get(FsxKey(), "SetupPath"));
  EXPECT_TRUE(fs.IsFile(kFs9Table));
  EXPECT_TRUE(view.rebuildEnabled);
  EXPECT_FALSE(view.convertEnabled);
}

// Without a plan folder the first aircraft of a simulator found is chosen, so the PLN box
// is filled and the pilot can browse for a plan at once.
TEST_F(StartupTest, KnownRootsAndTablesGoStraightToReady) {
  Fs9Table();
  FsxTable();
  Make().Startup();
  EXPECT_EQ(log, (Log{"apply Air", "root FS9: C:\\FS9\\", "root FSX: D:\\FSX\\", "select aircraft 0", "plan: ",
                      std::string("pln: ") + kFs9Pln, kCopyright, "tab Converting", "status: Ready", "sound 1"}));
}

TEST_F(StartupTest, BothRootsCancelledGiveTwoBeepsAndTwoMessages) {
  registry = FakeRegistry();
  Fs9Table();
  MainController& window = Make();
  window.Startup();
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kRootsMissing, kRootNotGiven, kRootNotGiven}));
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(view.root[Sim::FS9], kNotFound);
  EXPECT_EQ(view.root[Sim::FSX], kNotFound);
  EXPECT_FALSE(view.rebuildEnabled);
}

TEST_F(StartupTest, DataFolderIsMadeOneLevelAtATime) {
  Make().Startup();
  EXPECT_TRUE(fs.IsDirectory("C:\\ProgramData\\Vornholt Soft"));
  EXPECT_TRUE(fs.IsDirectory(kData));
}

TEST_F(StartupTest, EachKnownRootsMissingTableIsBuiltInOneRun) {
  enum Table { Missing, Good, Foreign };
  struct Case {
    const char* name;
    Table fs9Table, fsxTable;
    bool fsxRoot;
    int splashes;
    std::vector<bool> built;  // FS9's, FSX's
  } cases[] = {
      {"both missing", Missing, Missing, true, 1, {true, true}},
      {"FSX's missing", Good, Missing, true, 1, {false, true}},
      {"FS9's missing", Missing, Good, true, 1, {true, false}},
      {"none missing", Good, Good, true, 0, {false, false}},
      {"no FSX root", Good, Missing, false, 0, {false, false}},
      // A file no lookup could use is built anew as a missing one would be.
      {"FSX's unusable", Good, Foreign, true, 1, {false, true}},
  };
  for (const Case& c : cases) {
    fs = MemoryFileSystem();
    registry = FakeRegistry();
    MakeMachine();
    if (!c.fsxRoot) registry = FakeRegistry(), registry.Set(Fs9Key(), "EXE Path", std::string("C:\\FS9"));
    if (c.fs9Table == Good) Fs9Table();
    if (c.fsxTable == Good) FsxTable();
    if (c.fsxTable == Foreign) fs.AddFile(kFsxTable, "no table");
    const std::string fs9Before = fs.Has(kFs9Table) ? fs.Contents(kFs9Table) : "";
    const std::string fsxBefore = fs.Has(kFsxTable) ? fs.Contents(kFsxTable) : "";
    log.clear();
    Make().Startup();
    EXPECT_EQ(std::count(log.begin(), log.end(), "splash"), c.splashes) << c.name;
    EXPECT_EQ(Logged(std::string("status: ") + kBuilt), c.splashes > 0) << c.name;
    const std::vector<bool> built = {fs.Has(kFs9Table) && fs.Contents(kFs9Table) != fs9Before,
                                     fs.Has(kFsxTable) && fs.Contents(kFsxTable) != fsxBefore};
    EXPECT_EQ(built, c.built) << c.name;
    // A build's result stays its while.
    EXPECT_EQ(view.status, c.splashes > 0 ? kBuilt : "Ready") << c.name;
  }
}

TEST_F(StartupTest, SteamEditionsTableIsBuiltFromItsOwnLibrary) {
  Fs9Table();
  registry = FakeRegistry();
  registry.Set(Fs9Key(), "EXE Path", std::string("C:\\FS9"));
  registry.SetUser(FsxSteamUserKey(), "AppPath", std::string("D:\\FSX"));
  // The boxed edition's library names EDDF and EGLL; the Steam Edition's only KJFK.
  fs.AddFile("C:\\ProgramData\\Microsoft\\FSX-SE\\scenery.cfg",
             "[Area.001]\r\nLocal=Scenery\\Steam\r\nLayer=1\r\nActive=TRUE\r\n");
  fs.AddFile("D:\\FSX\\Scenery\\Steam\\scenery\\airports.bgl",
             bglwriter::AirportFile({bglwriter::MakeAirport("KJFK", 40.6, -73.8, 13, "Kennedy")}));
  Make().Startup();
  EXPECT_EQ(view.root[Sim::FSX], kFsx);
  const auto rows = LookupAirports(fs, kFsxTable, {"KJFK", "EDDF"});
  EXPECT_TRUE(rows[0].has_value());
  EXPECT_FALSE(rows[1].has_value());
}

// Prepar3D's missing table is built at start-up in the one run with FSX's, the splash
// naming each; its aircraft's plan then becomes an XML PLN with the airports of its own
// scenery, in its planner folder.
TEST_F(StartupTest, Prepar3dTableIsBuiltAtStartAndItsPlanConverts) {
  Fs9Table();
  P3dMachine(Sim::P3D5, kP3d5);
  const std::string planFolder = std::string(kP3d5) + "iFly\\737NG\\navdata\\FLTPLAN\\";
  fs.AddFile(planFolder + "EDDFEGLL.FLTPLAN", Plan());
  MainController& window = Make();
  window.Startup();
  EXPECT_EQ(std::count(log.begin(), log.end(), "splash"), 1);
  std::vector<Sim> named;
  for (const SplashProgress& p : view.progress)
    if (named.empty() || named.back() != p.sim) named.push_back(p.sim);
  EXPECT_EQ(named, (std::vector<Sim>{Sim::FSX, Sim::P3D5}));
  EXPECT_EQ(view.status, kBuilt);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();

  EXPECT_EQ(view.aircraft, 4);  // the P3D v5 737, the first aircraft with a plan folder
  EXPECT_EQ(view.planPath, planFolder);
  dialogs.plans.push_back(planFolder + "EDDFEGLL.FLTPLAN");
  window.BrowsePlan();
  window.Convert();
  EXPECT_EQ(view.status, kConverted);
  const std::string pln = fs.Contents(P3dPln(Sim::P3D5) + "EDDFEGLL_737NG.PLN");
  EXPECT_EQ(pln.rfind("\xEF\xBB\xBF<?xml", 0), 0u) << pln;
  for (int airport : {0, 1}) {
    EXPECT_NE(pln.find(">" + AirportName(Sim::P3D5, airport) + "<"), std::string::npos) << pln;
    EXPECT_EQ(pln.find(">" + AirportName(Sim::FSX, airport) + "<"), std::string::npos) << pln;
  }
}

// A build that fails at start-up is reported and start-up goes on; the FS9 table built
// before it stays, and the beep follows "Use sound" as the window is created with it: the
// settings are read last.
TEST_F(StartupTest, FailedFsxBuildAtStartBeepsWhateverTheSavedSound) {
  fs.AddFolder(kData);
  fs.AddFile(kSettings, "[Program]\r\nSound=0\r\n");
  fs.AddFile(kFsxCfg, "[Area.x]\r\n");
  Make().Startup();
  EXPECT_EQ(view.status, kBuildFailed);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{SceneryCfgWithoutAreaNumber(Sim::FSX, kFsxCfg, "[Area.x]")});
  EXPECT_TRUE(fs.IsFile(kFs9Table));
  EXPECT_FALSE(fs.IsFile(kFsxTable));
}

// A simulator whose registered folder is gone is reported once, as a warning, and counts
// as not found; the other simulator works as if it were alone.
TEST_F(StartupTest, GoneRootIsReportedOnceAndTheOtherSimulatorWorks) {
  registry.Set(Fs9Key(), "EXE Path", std::string("G:\\Gone\\FS9"));
  PlanFolders({2});
  MainController& window = Make();
  window.Startup();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{RootGone(Sim::FS9, "G:\\Gone\\FS9\\")});
  EXPECT_EQ(dialogs.kinds, std::vector<MessageKind>{MessageKind::Warning});
  EXPECT_EQ(view.root[Sim::FS9], kNotFound);
  EXPECT_EQ(view.root[Sim::FSX], kFsx);
  EXPECT_TRUE(fs.IsFile(kFsxTable));
  EXPECT_EQ(view.aircraft, 2);
  EXPECT_EQ(view.planPath, "D:\\FSX\\iFly\\737NG\\navdata\\FLTPLAN\\");
  EXPECT_EQ(view.unavailable[0], AircraftUnavailable(Sim::FS9));
  EXPECT_EQ(view.copyright, kCopyright.substr(std::string("copyright: ").size()));
  EXPECT_EQ(view.tab, Tab::Converting);

  // "Rebuild DB" builds FSX's table alone and asks nothing more.
  log.clear();
  window.Rebuild();
  EXPECT_EQ(builds.runs, 2);
  EXPECT_EQ(view.status, kBuilt);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

struct FailingStep {
  const char* name;
  std::function<void(ControllerTest&, FakeRegistry&, MemoryFileSystem&, FakeDialogs&)> arrange;
  Log log;
  bool opens;  // the later steps run: an aircraft chosen, the Converting tab in front
};

class StartupErrorTest : public ControllerTest, public testing::WithParamInterface<FailingStep> {};

// A step that finds no folders ends start-up with its message; failed table builds are
// reported and the window opens usable all the same. The status line keeps the error.
TEST_P(StartupErrorTest, FailingStepShowsItsErrorAndTheWindowOpens) {
  GetParam().arrange(*this, registry, fs, dialogs);
  MainController& window = Make();
  window.Startup();
  EXPECT_EQ(log, GetParam().log);
  EXPECT_EQ(view.aircraft, GetParam().opens ? 0 : -1);
  EXPECT_EQ(view.tab.has_value(), GetParam().opens);
  ASSERT_FALSE(dialogs.kinds.empty());
  EXPECT_EQ(dialogs.kinds.back(), MessageKind::Error);

  window.FirstShow();
  EXPECT_EQ(view.skinList.size(), 7u);
  window.Close();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartupErrorTest,
    testing::Values(
        FailingStep{
            "InitPaths",
            [](ControllerTest&, FakeRegistry& registry, MemoryFileSystem&, FakeDialogs&) {
              registry.Set(Fs9Key(), "EXE Path", uint32_t{1});
            },
            {"apply Air", std::string("message: ") + kFs9PathNotText, std::string("status: ") + kFs9PathNotText},
            false},
        FailingStep{"AskSimRoots",
                    [](ControllerTest&, FakeRegistry& registry, MemoryFileSystem&, FakeDialogs& dialogs) {
                      registry = FakeRegistry();
                      registry.readOnly = true;
                      dialogs.folders = {std::string("C:\\FS9"), std::string("D:\\FSX")};
                    },
                    {"apply Air", std::string("message: ") + kRootsMissing, kFs9Caption,
                     std::string("message: ") + kFs9PathNotWritable, std::string("status: ") + kFs9PathNotWritable},
                    false},
        FailingStep{
            "TableBuild",
            [](ControllerTest&, FakeRegistry&, MemoryFileSystem& fs, FakeDialogs&) {
              fs.AddFile("C:\\FS9\\scenery.cfg", "[Area.x]\r\n");
              fs.AddFile(kFsxCfg, "[Area.y]\r\n");
            },
            // Both builds run, and each failure shows.
            {"apply Air", "root FS9: C:\\FS9\\", "root FSX: D:\\FSX\\", "splash", "hide splash", "focus rebuild",
             "message: " + SceneryCfgWithoutAreaNumber(Sim::FS9, "C:\\FS9\\scenery.cfg", "[Area.x]"),
             "message: " + SceneryCfgWithoutAreaNumber(Sim::FSX, kFsxCfg, "[Area.y]"),
             std::string("status: ") + kBuildFailed, "select aircraft 0", "plan: ", std::string("pln: ") + kFs9Pln,
             kCopyright, "tab Converting", "sound 1"},
            true}),
    [](const testing::TestParamInfo<FailingStep>& p) { return std::string(p.param.name); });

TEST_F(StartupTest, WindowClosesWithoutSettingsWhenStartUpNeverFoundTheirFolder) {
  registry.Set(Fs9Key(), "EXE Path", uint32_t{1});
  MainController& window = Make();
  window.Startup();
  window.Close();
  EXPECT_EQ(fs.writes, 0);
}

}  // namespace
}  // namespace korvalin
