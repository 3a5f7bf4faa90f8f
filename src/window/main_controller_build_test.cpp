// Building the airport table from the window.
#include "window/controller_fixture.h"

#include <exception>
#include <future>
#include <thread>

namespace korvalin {
namespace {

// Builds on a thread of its own, as the window's runner does, and waits for it. The
// threads are joined only at the end, so no two builds can share a thread id, as they
// can on systems that reuse the id of a thread once it is joined.
class ThreadedBuildRunner : public BuildRunner {
 public:
  ThreadedBuildRunner() = default;
  ThreadedBuildRunner(const ThreadedBuildRunner&) = delete;
  ThreadedBuildRunner& operator=(const ThreadedBuildRunner&) = delete;
  ~ThreadedBuildRunner() override {
    for (std::thread& thread : threads_) thread.join();
  }
  bool Run(const std::function<bool(const BuildOptions&)>& build, const std::function<void(const BuildProgress&)>&,
           const std::atomic<bool>& cancel) override {
    BuildOptions options;
    options.cancel = &cancel;
    std::promise<bool> outcome;
    std::future<bool> result = outcome.get_future();
    threads_.emplace_back([&build, &options, outcome = std::move(outcome)]() mutable {
      try {
        outcome.set_value(build(options));
      } catch (...) {
        outcome.set_exception(std::current_exception());
      }
    });
    return result.get();
  }

 private:
  std::vector<std::thread> threads_;
};

class BuildTest : public ControllerTest {
 protected:
  void SetUp() override {
    MakeMachine();
    PlanFolders({0});
    Fs9Table();
    FsxTable();
    fs.AddFile("E:\\p\\EDDFEGLL.FLTPLAN", Plan());
  }
  // Old table files, to see which ones a run replaced.
  void OldTables() {
    fs.AddFile(kFs9Table, "old FS9 table");
    fs.AddFile(kFsxTable, "old FSX table");
  }
  std::vector<bool> Replaced() const {
    return {fs.Contents(kFs9Table) != "old FS9 table", fs.Contents(kFsxTable) != "old FSX table"};
  }
  // A fresh machine, as SetUp leaves it.
  void Reset() {
    fs = MemoryFileSystem();
    registry = FakeRegistry();
    shell.windows.clear();
    dialogs.messages.clear();
    builds = SyncBuildRunner();
    SetUp();
  }
  // Only the roots of these simulators are in the registry.
  void Roots(bool fs9, bool fsx) {
    registry = FakeRegistry();
    if (fs9) registry.Set(Fs9Key(), "EXE Path", std::string("C:\\FS9"));
    if (fsx) registry.Set(FsxKey(), "SetupPath", std::string(kFsx));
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

TEST_F(BuildTest, RebuildBuildsTheTableOfEachKnownRootInOneRun) {
  const std::string built = std::string("status: ") + kBuilt;
  const std::string failed = std::string("status: ") + kBuildFailed;
  struct Case {
    const char* name;
    bool simulatorRunning, fs9Root, fsxRoot;
    Log log;
    std::vector<bool> replaced;  // FS9's, FSX's
  } cases[] = {
      {"both roots",
       false,
       true,
       true,
       {"splash", "hide splash", "focus rebuild", built, "timer start 6000"},
       {true, true}},
      {"only FS9's",
       false,
       true,
       false,
       {"splash", "hide splash", "focus rebuild", built, "timer start 6000"},
       {true, false}},
      {"only FSX's",
       false,
       false,
       true,
       {"splash", "hide splash", "focus rebuild", built, "timer start 6000"},
       {false, true}},
      {"no root", false, false, false, {failed, "beep"}, {false, false}},
      {"simulator running", true, true, true, {std::string("status: ") + kSimRunning, "beep"}, {false, false}},
  };
  for (const Case& c : cases) {
    Reset();
    Roots(c.fs9Root, c.fsxRoot);
    MainController& window = Start();
    OldTables();
    dialogs.messages.clear();  // start-up's questions for the missing roots
    if (c.simulatorRunning) shell.windows.insert(kSimulatorWindowClass);
    window.Rebuild();
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_EQ(Replaced(), c.replaced) << c.name;
    EXPECT_TRUE(dialogs.messages.empty()) << c.name;
  }
}

// A broken library must not keep the other simulator's table from being built; the
// status line never calls a run with a failure a success.
TEST_F(BuildTest, OneFailedBuildLeavesItsOldTableAndTheOtherIsStillBuilt) {
  const std::string fs9Error = SceneryCfgWithoutAreas(Sim::FS9, "C:\\FS9\\scenery.cfg");
  const std::string fsxError = SceneryCfgWithoutAreaNumber(Sim::FSX, kFsxCfg, "[Area.x]");
  struct Case {
    const char* name;
    bool fs9Breaks, fsxBreaks;
    Log log;
    std::vector<bool> replaced;
  } cases[] = {
      {"FS9's fails",
       true,
       false,
       {"splash", "hide splash", "focus rebuild", std::string("status: ") + kBuildFailed, "beep",
        std::string("message: ") + fs9Error},
       {false, true}},
      {"FSX's fails",
       false,
       true,
       {"splash", "hide splash", "focus rebuild", std::string("status: ") + kBuildFailed, "beep",
        std::string("message: ") + fsxError},
       {true, false}},
      // Nothing built: the errors alone, one box each in build order, as a single build's.
      {"both fail",
       true,
       true,
       {"splash", "hide splash", "focus rebuild", std::string("message: ") + fs9Error,
        std::string("message: ") + fsxError, std::string("status: ") + fsxError},
       {false, false}},
  };
  for (const Case& c : cases) {
    Reset();
    MainController& window = Start();
    OldTables();
    if (c.fs9Breaks) fs.AddFile("C:\\FS9\\scenery.cfg", "no areas here\r\n");
    if (c.fsxBreaks) fs.AddFile(kFsxCfg, "[Area.x]\r\n");
    window.Rebuild();
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_EQ(Replaced(), c.replaced) << c.name;
    EXPECT_TRUE(view.rebuildEnabled) << c.name;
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
    OldTables();
    controller->Rebuild();
    EXPECT_EQ(view.status, kBuilt) << build;
    EXPECT_EQ(Replaced(), (std::vector<bool>{true, true})) << build;
  }
  EXPECT_EQ(strays, 0);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
}

TEST_F(BuildTest, SplashShowsEachBuildsFiguresAndTheWholeRunsShare) {
  struct Case {
    const char* name;
    bool fs9Root, p3d5Root;
    std::vector<double> shares;  // the bar's positions, each once, in order
    std::vector<int> airports;   // the last figure of each build, FS9's first
    std::vector<Sim> sims;       // the simulator each build names
  } cases[] = {
      // FS9's one folder fills the first half, FSX's two folders a quarter each.
      {"both", true, false, {0, 0.5, 0.75, 1}, {3, 2}, {Sim::FS9, Sim::FSX}},
      {"FSX's alone", false, false, {0, 0.5, 1}, {2}, {Sim::FSX}},
      // A third each: FS9's one folder, FSX's two, P3D v5's one.
      {"with P3D v5", true, true, {0, 1.0 / 3, 0.5, 2.0 / 3, 1}, {3, 2, 2}, {Sim::FS9, Sim::FSX, Sim::P3D5}},
  };
  for (const Case& c : cases) {
    Reset();
    if (!c.fs9Root) Roots(false, true);
    if (c.p3d5Root) {
      P3dMachine(Sim::P3D5, kP3d5);
      Table(Sim::P3D5, kP3d5Table);  // start-up builds nothing: only the rebuild's run shows
    }
    fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\more.bgl",
               bglwriter::AirportFile({bglwriter::MakeAirport("KJFK", 40.6, -73.8, 13, "Kennedy")}));
    fs.AddFile(kFsxCfg,
               "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n"
               "[Area.002]\r\nLocal=Scenery\\Addon\r\nLayer=2\r\nActive=TRUE\r\n");
    MainController& window = Start();
    view.progress.clear();
    builds.progressRuns.clear();
    window.Rebuild();
    ASSERT_EQ(view.progress.size(), builds.progressRuns.size()) << c.name;
    std::vector<double> shares;
    std::vector<int> airports;
    std::vector<Sim> sims;
    for (size_t i = 0; i < view.progress.size(); ++i) {
      const SplashProgress& p = view.progress[i];
      if (shares.empty() || p.done != shares.back()) shares.push_back(p.done);
      const size_t run = static_cast<size_t>(builds.progressRuns[i]);
      airports.resize(run);
      airports[run - 1] = p.build.airportsFound;
      sims.resize(run, p.sim);
      EXPECT_EQ(sims[run - 1], p.sim) << c.name;
    }
    EXPECT_EQ(shares, c.shares) << c.name;
    // Each build's figures are its own, not the run's sums.
    EXPECT_EQ(airports, c.airports) << c.name;
    EXPECT_EQ(sims, c.sims) << c.name;
  }
}

// A scenery folder the build passes over is said in a warning box; the table is built.
TEST_F(BuildTest, WarningsOfABuildAreShown) {
  Reset();
  Roots(true, false);
  fs.AddFile("C:\\FS9\\scenery.cfg",
             "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n"
             "[Area.002]\r\nLocal=\\\\server\\share\\Addon\r\nLayer=2\r\nActive=TRUE\r\n");
  MainController& window = Start();
  OldTables();
  window.Rebuild();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("\\\\server\\share\\Addon"), std::string::npos) << dialogs.messages[0];
  EXPECT_EQ(dialogs.kinds, std::vector<MessageKind>{MessageKind::Warning});
  EXPECT_EQ(view.status, kBuilt);
  EXPECT_EQ(Replaced(), (std::vector<bool>{true, false}));
}

// Cancelling keeps every table not yet rebuilt, at start-up as on "Rebuild DB", and says
// so; the window opens all the same.
TEST_F(BuildTest, CancelKeepsTheOldTablesAndSaysSo) {
  Reset();
  MainController& window = Start();
  OldTables();
  builds.during = [&] { window.CancelBuild(); };
  window.Rebuild();
  EXPECT_EQ(builds.runs, 1);
  EXPECT_EQ(Replaced(), (std::vector<bool>{false, false}));
  EXPECT_EQ(log, (Log{"splash", "hide splash", "focus rebuild", std::string("status: ") + kBuildCancelled,
                      "timer start 6000"}));

  Reset();
  fs.AddFile(kFs9Table, "no table");  // unusable: start-up builds both
  fs.AddFile(kFsxTable, "no table");
  builds.during = [&] { controller->CancelBuild(); };
  Make().Startup();
  EXPECT_EQ(builds.runs, 1);
  EXPECT_EQ(fs.Contents(kFs9Table), "no table");
  EXPECT_EQ(fs.Contents(kFsxTable), "no table");
  EXPECT_EQ(view.status, kBuildCancelled);
  EXPECT_TRUE(view.tab.has_value());
  EXPECT_TRUE(dialogs.messages.empty());
}

// The very first build, cancelled, had no database to keep.
TEST_F(BuildTest, CancellingTheFirstBuildSaysNoneWasMade) {
  fs = MemoryFileSystem();
  MakeMachine();
  builds.during = [&] { controller->CancelBuild(); };
  Make().Startup();
  EXPECT_FALSE(fs.IsFile(kFs9Table));
  EXPECT_EQ(view.status, kFirstBuildCancelled);
}

// Once a build has ended, Rebuild DB has the focus again, which its disabling took away:
// the next Space must not toggle the check box the focus fell to.
TEST_F(BuildTest, RebuildHasTheFocusOnceTheBuildEnds) {
  MainController& window = Start();
  window.Rebuild();
  const auto hidden = std::find(log.begin(), log.end(), "hide splash");
  ASSERT_NE(hidden, log.end());
  const auto focused = std::find(hidden, log.end(), "focus rebuild");
  ASSERT_NE(focused, log.end());
  EXPECT_TRUE(view.rebuildEnabled);
}

TEST_F(BuildTest, BuildErrorHidesTheSplashAndShowsOnlyTheError) {
  Roots(true, false);
  fs.AddFile("C:\\FS9\\scenery.cfg", "no areas here\r\n");
  MainController& window = StartReady();
  window.Rebuild();
  const std::string error = SceneryCfgWithoutAreas(Sim::FS9, "C:\\FS9\\scenery.cfg");
  EXPECT_EQ(log, (Log{"splash", "hide splash", "focus rebuild", "message: " + error, "status: " + error}));
  EXPECT_TRUE(view.convertEnabled);
  EXPECT_TRUE(view.rebuildEnabled);
  EXPECT_TRUE(view.browseEnabled);
}

TEST_F(BuildTest, TableCommandsAndRootsWaitForTheBuild) {
  MainController& window = StartReady();
  ASSERT_TRUE(view.convertEnabled);
  bool convert = true, rebuild = true, roots = true;
  builds.during = [&] {
    convert = view.convertEnabled;
    rebuild = view.rebuildEnabled;
    roots = view.browseEnabled;
    // The window answers meanwhile; commands that reach the controller anyway do nothing.
    window.UpdateCommands();
    window.Convert();
    window.Rebuild();
    window.BrowseRoot(Sim::FS9);
    window.BrowseMsfsPlanFolder();
    window.BrowsePlan();
    window.BrowsePln();
    window.PickAircraft(0);
    window.EndStatusMessage();
  };
  window.Rebuild();
  EXPECT_FALSE(convert);
  EXPECT_FALSE(rebuild);
  EXPECT_FALSE(roots);
  EXPECT_EQ(builds.runs, 2);  // FS9's and FSX's, and no other
  EXPECT_TRUE(dialogs.messages.empty());
  // No dialog opened meanwhile: one would hold the build's progress until it closed.
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) {
    return line.rfind("folder: ", 0) == 0 || line.rfind("open: ", 0) == 0 || line.rfind("save: ", 0) == 0;
  }));
  EXPECT_FALSE(Logged(std::string("status: ") + kConverted));
  EXPECT_EQ(view.status, kBuilt);
  // Picking the aircraft emptied the plan box: Convert waits for a plan again.
  EXPECT_FALSE(view.convertEnabled);
  EXPECT_TRUE(view.rebuildEnabled);
  EXPECT_TRUE(view.browseEnabled);
}

TEST_F(BuildTest, ClosingCancelsTheRunAndKeepsTheTablesNotYetBuilt) {
  struct Case {
    int closeInRun;
    std::vector<bool> replaced;
  } cases[] = {{1, {false, false}}, {2, {true, false}}};
  for (const Case& c : cases) {
    Reset();
    MainController& window = Start();
    OldTables();
    bool closed = false;
    builds.during = [&] {
      if (builds.runs != c.closeInRun) return;
      window.Close();
      closed = true;
    };
    window.Rebuild();
    EXPECT_TRUE(closed) << c.closeInRun;
    EXPECT_EQ(builds.runs, c.closeInRun);
    EXPECT_EQ(Replaced(), c.replaced) << c.closeInRun;
    EXPECT_EQ(log, (Log{"splash", "hide splash", "focus rebuild"})) << c.closeInRun;
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(fs.Contents(kSettings), "[Program]\r\nSkinName=Air\r\nSkinActive=1\r\nSound=1\r\n");
  }
}

}  // namespace
}  // namespace korvalin
