// Building the airport table from the window.
#include "window/controller_fixture.h"

#include <exception>
#include <thread>

namespace korvalin {
namespace {

// Builds on a thread of its own, as the window's runner does, and waits for it.
class ThreadedBuildRunner : public BuildRunner {
 public:
  bool Run(const std::function<bool(const BuildOptions&)>& build, const std::function<void(const BuildProgress&)>&,
           const std::atomic<bool>& cancel) override {
    BuildOptions options;
    options.cancel = &cancel;
    bool result = false;
    std::exception_ptr error;
    std::thread([&] {
      try {
        result = build(options);
      } catch (...) {
        error = std::current_exception();
      }
    }).join();
    if (error) std::rethrow_exception(error);
    return result;
  }
};

class BuildTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    PlanFolders({0});
    Fs9Table();
    fs.AddFile("E:\\p\\EDDFEGLL.FLTPLAN", Plan());
  }
  // Ready to convert, so the commands' enabling shows.
  MainController& StartReady() {
    MainController& window = Start();
    dialogs.plans.push_back("E:\\p\\EDDFEGLL.FLTPLAN");
    window.BrowsePlan();
    log.clear();
    return window;
  }
};

TEST_F(BuildTest, RebuildReportsItsOutcome) {
  struct Case {
    const char* name;
    bool simulatorRunning;
    bool fs9Root;
    Log log;
  } cases[] = {
      {"built", false, true, {"splash", "hide splash", std::string("status: ") + kBuilt, "timer start 6000"}},
      {"only an FSX root",
       false,
       false,
       {"splash", "hide splash", std::string("status: ") + kBuildFailed, "beep", "timer start 6000"}},
      {"simulator running", true, true, {std::string("status: ") + kSimRunning, "beep", "timer start 6000"}},
  };
  for (const Case& c : cases) {
    if (!c.fs9Root) registry = FakeRegistry(), registry.Set(kFsxKey, "SetupPath", std::string(kFsx));
    fs.AddFile(kFs9Table, "old table");
    MainController& window = Start();
    if (c.simulatorRunning) shell.windows.insert(kSimulatorWindowClass);
    window.Rebuild();
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_EQ(fs.Contents(kFs9Table) == "old table", !c.fs9Root || c.simulatorRunning) << c.name;
    shell.windows.clear();
    ControllerTest::SetUp();
  }
}

TEST_F(BuildTest, EachBuildWorksThroughAFileSystemOfItsOwn) {
  // The window's file system belongs to the window's thread, the one that starts up.
  ThreadBoundFileSystem windowFs(fs, strays);
  ThreadedBuildRunner threaded;
  controller = std::make_unique<MainController>(
      ControllerPorts{view, dialogs, timer, threaded, windowFs, newFileSystem, registry, shell, skins});
  controller->Startup();
  for (int build = 1; build <= 2; ++build) {
    fs.AddFile(kFs9Table, "old table");
    controller->Rebuild();
    EXPECT_EQ(view.status, kBuilt) << build;
    EXPECT_NE(fs.Contents(kFs9Table), "old table") << build;
  }
  EXPECT_EQ(strays, 0);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

TEST_F(BuildTest, SplashShowsTheBuildsProgress) {
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\more.bgl",
             bglwriter::AirportFile({bglwriter::MakeAirport("KJFK", 40.6, -73.8, 13, "Kennedy")}));
  MainController& window = Start();
  window.Rebuild();
  ASSERT_FALSE(view.progress.empty());
  const BuildProgress& last = view.progress.back();
  EXPECT_EQ(last.foldersDone, 1);
  EXPECT_EQ(last.foldersTotal, 1);
  EXPECT_EQ(last.airportsFound, 3);
}

TEST_F(BuildTest, BuildErrorHidesTheSplashAndShowsOnlyTheError) {
  fs.AddFile("C:\\FS9\\scenery.cfg", "no areas here\r\n");
  MainController& window = StartReady();
  window.Rebuild();
  EXPECT_EQ(log, (Log{"splash", "hide splash", "message: List index out of bounds (-1)"}));
  EXPECT_TRUE(view.convertEnabled);
  EXPECT_TRUE(view.rebuildEnabled);
  EXPECT_TRUE(view.rootBrowseEnabled);
}

TEST_F(BuildTest, TableCommandsAndRootsWaitForTheBuild) {
  MainController& window = StartReady();
  ASSERT_TRUE(view.convertEnabled);
  bool convert = true, rebuild = true, roots = true;
  builds.during = [&] {
    convert = view.convertEnabled;
    rebuild = view.rebuildEnabled;
    roots = view.rootBrowseEnabled;
    // The window answers meanwhile; commands that reach the controller anyway do nothing.
    window.UpdateCommands();
    window.Convert();
    window.Rebuild();
    window.BrowseRoot(Sim::FS9);
    window.PickAircraft(0);
    window.EndStatusMessage();
  };
  window.Rebuild();
  EXPECT_FALSE(convert);
  EXPECT_FALSE(rebuild);
  EXPECT_FALSE(roots);
  EXPECT_EQ(builds.runs, 1);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(Logged("folder: Specify the path to the Flight Simulator 9's root folder"));
  EXPECT_FALSE(Logged(std::string("status: ") + kConverted));
  EXPECT_EQ(view.status, kBuilt);
  // Picking the aircraft emptied the plan box: Convert waits for a plan again.
  EXPECT_FALSE(view.convertEnabled);
  EXPECT_TRUE(view.rebuildEnabled);
  EXPECT_TRUE(view.rootBrowseEnabled);
}

TEST_F(BuildTest, ClosingCancelsTheBuildAndKeepsTheOldTable) {
  fs.AddFile(kFs9Table, "old table");
  MainController& window = Start();
  bool closed = false;
  builds.during = [&] { closed = window.Close(); };
  window.Rebuild();
  EXPECT_TRUE(closed);
  EXPECT_EQ(fs.Contents(kFs9Table), "old table");
  EXPECT_EQ(log, (Log{"splash", "hide splash"}));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(fs.Contents(kSettings), "[Program]\r\nSkinName=Air\r\nSkinActive=1\r\nSound=1\r\n");
}

}  // namespace
}  // namespace korvalin
