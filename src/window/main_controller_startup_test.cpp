// Start-up, its error rule, the settings, the skin list and closing.
#include "airportdb/lookup_route.h"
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
  EXPECT_EQ(log, (Log{"apply Air",
                      std::string("message: ") + kRootsMissing,
                      kFs9Caption,
                      kFsxCaption,
                      "beep",  // a cancelled folder dialog beeps whatever the sound setting
                      std::string("message: ") + kRootNotGiven,
                      "root FS9: C:\\FS9\\",
                      "root FSX: ",
                      "splash",
                      "hide splash",
                      std::string("status: ") + kBuilt,
                      "timer start 6000",
                      "select aircraft 1",
                      "plan: C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\",
                      std::string("pln: ") + kFs9Pln,
                      kCopyright,
                      "tab Converting",
                      "status: Ready",
                      "sound 1"}));
  EXPECT_EQ(std::get<std::string>(*registry.Get(Fs9Key(), "EXE Path")), "C:\\FS9");
  EXPECT_FALSE(registry.Get(FsxKey(), "SetupPath"));
  EXPECT_TRUE(fs.IsFile(kFs9Table));
  EXPECT_TRUE(view.rebuildEnabled);
  EXPECT_FALSE(view.convertEnabled);
}

TEST_F(StartupTest, KnownRootsAndTablesGoStraightToReady) {
  Fs9Table();
  FsxTable();
  Make().Startup();
  EXPECT_EQ(log, (Log{"apply Air", "root FS9: C:\\FS9\\", "root FSX: D:\\FSX\\", kCopyright, "tab Converting",
                      "status: Ready", "sound 1"}));
}

TEST_F(StartupTest, BothRootsCancelledGiveTwoBeepsAndTwoMessages) {
  registry = FakeRegistry();
  Fs9Table();
  MainController& window = Make();
  window.Startup();
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{kRootsMissing, kRootNotGiven, kRootNotGiven}));
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(view.root[0], "");
  EXPECT_EQ(view.root[1], "");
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
    ControllerTest::SetUp();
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
    EXPECT_EQ(view.status, "Ready") << c.name;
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
  EXPECT_EQ(view.root[1], kFsx);
  const auto rows = LookupAirports(fs, kFsxTable, {"KJFK", "EDDF"});
  EXPECT_TRUE(rows[0].has_value());
  EXPECT_FALSE(rows[1].has_value());
}

// A build that fails at start-up ends start-up with its error; the FS9 table built before
// it stays, and the beep follows "Use sound" as the window is created with it, whatever
// the settings that start-up never got to read.
TEST_F(StartupTest, FailedFsxBuildAtStartBeepsWhateverTheSavedSound) {
  fs.AddFolder(kData);
  fs.AddFile(kSettings, "[Program]\r\nSound=0\r\n");
  fs.AddFile(kFsxCfg, "[Area.x]\r\n");
  Make().Startup();
  EXPECT_EQ(view.status, kBuildFailed);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"'x' is not a valid integer value"});
  EXPECT_TRUE(fs.IsFile(kFs9Table));
  EXPECT_FALSE(fs.IsFile(kFsxTable));
}

struct FailingStep {
  const char* name;
  std::function<void(ControllerTest&, FakeRegistry&, MemoryFileSystem&, FakeDialogs&)> arrange;
  Log log;
};

class StartupErrorTest : public ControllerTest, public testing::WithParamInterface<FailingStep> {};

// A failing step ends start-up with its message; the later steps do not run, and the
// window still opens and closes.
TEST_P(StartupErrorTest, FailingStepStopsTheLaterSteps) {
  GetParam().arrange(*this, registry, fs, dialogs);
  MainController& window = Make();
  window.Startup();
  EXPECT_EQ(log, GetParam().log);
  EXPECT_EQ(view.status, "Ready");  // the text the status bar is created with
  EXPECT_EQ(view.aircraft, -1);
  EXPECT_FALSE(view.tab.has_value());

  window.FirstShow();
  EXPECT_EQ(view.skinList.size(), 7u);
  window.Close();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartupErrorTest,
    testing::Values(
        FailingStep{"InitPaths",
                    [](ControllerTest&, FakeRegistry& registry, MemoryFileSystem&, FakeDialogs&) {
                      registry.Set(Fs9Key(), "EXE Path", uint32_t{1});
                    },
                    {"apply Air", "message: Invalid data type for 'EXE Path'"}},
        FailingStep{"AskSimRoots",
                    [](ControllerTest&, FakeRegistry& registry, MemoryFileSystem&, FakeDialogs& dialogs) {
                      registry = FakeRegistry();
                      registry.readOnly = true;
                      dialogs.folders = {std::string("C:\\FS9"), std::string("D:\\FSX")};
                    },
                    {"apply Air", std::string("message: ") + kRootsMissing, kFs9Caption,
                     "message: Failed to set data for 'EXE Path'"}},
        FailingStep{"TableBuild",
                    [](ControllerTest&, FakeRegistry&, MemoryFileSystem& fs, FakeDialogs&) {
                      fs.AddFile("C:\\FS9\\scenery.cfg", "[Area.x]\r\n");
                      fs.AddFile(kFsxCfg, "[Area.y]\r\n");
                    },
                    // Both builds run, and each failure shows.
                    {"apply Air", "root FS9: C:\\FS9\\", "root FSX: D:\\FSX\\", "splash", "hide splash",
                     "message: 'x' is not a valid integer value", "message: 'y' is not a valid integer value"}}),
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
