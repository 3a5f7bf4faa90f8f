// Start-up, its error rule, the settings, the skin list and closing.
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
  EXPECT_EQ(std::get<std::string>(*registry.Get(kFs9Key, "EXE Path")), "C:\\FS9");
  EXPECT_FALSE(registry.Get(kFsxKey, "SetupPath"));
  EXPECT_TRUE(fs.IsFile(kFs9Table));
  EXPECT_TRUE(view.rebuildEnabled);
  EXPECT_FALSE(view.convertEnabled);
}

TEST_F(StartupTest, KnownRootsAndTableGoStraightToReady) {
  Fs9Table();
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

// The table request finds no FS9 root: its failure is replaced by "Ready" before the window
// shows, and its beep follows "Use sound" as the window is created with it.
TEST_F(StartupTest, BuildFailureAtStartBeepsWhateverTheSavedSound) {
  fs.AddFolder("C:\\ProgramData\\Vornholt Soft\\Tasmerin");
  fs.AddFile(kSettings, "[Program]\r\nSound=0\r\n");
  registry = FakeRegistry();
  registry.Set(kFsxKey, "SetupPath", std::string(kFsx));
  Make().Startup();
  EXPECT_TRUE(Logged(std::string("status: ") + kBuildFailed));
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(view.status, "Ready");
  EXPECT_FALSE(view.soundChecked);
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
  EXPECT_TRUE(window.Close());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartupErrorTest,
    testing::Values(
        FailingStep{"InitPaths",
                    [](ControllerTest&, FakeRegistry& registry, MemoryFileSystem&, FakeDialogs&) {
                      registry.Set(kFs9Key, "EXE Path", uint32_t{1});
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
                    },
                    {"apply Air", "root FS9: C:\\FS9\\", "root FSX: D:\\FSX\\", "splash", "hide splash",
                     "message: 'x' is not a valid integer value"}}),
    [](const testing::TestParamInfo<FailingStep>& p) { return std::string(p.param.name); });

TEST_F(StartupTest, WindowClosesWithoutSettingsWhenStartUpNeverFoundTheirFolder) {
  registry.Set(kFs9Key, "EXE Path", uint32_t{1});
  MainController& window = Make();
  window.Startup();
  EXPECT_TRUE(window.Close());
  EXPECT_EQ(fs.writes, 0);
}

}  // namespace
}  // namespace korvalin
