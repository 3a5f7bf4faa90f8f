// Choosing the plan and PLN files, converting, changing a simulator root.
#include "common/error.h"
#include "window/controller_fixture.h"

namespace korvalin {
namespace {

class CommandsTest : public ControllerTest {
 protected:
  void SetUp() override {
    MakeMachine();
    Fs9Table();  // no plan folders: start-up selects no aircraft
    FsxTable();
  }
  // Picks the aircraft (none for -1, on a machine where no simulator was found) and the
  // plan file, as the pilot would.
  MainController& ChoosePlan(int aircraft, const std::string& plan) {
    MainController& window = StartWith(aircraft >= 0);
    if (aircraft >= 0) window.PickAircraft(aircraft);
    dialogs.plans.push_back(plan);
    window.BrowsePlan();
    return window;
  }
  // Without simulators start-up chooses no aircraft; its questions for the roots are
  // forgotten.
  MainController& StartWith(bool simulators) {
    if (!simulators) registry = FakeRegistry();
    MainController& window = Start();
    dialogs.messages.clear();
    dialogs.kinds.clear();
    return window;
  }
};

TEST_F(CommandsTest, PlanBrowseDerivesThePlnNameFromAircraftAndPlan) {
  struct Case {
    int aircraft;
    const char* plan;
    std::string pln;
  } cases[] = {
      {1, "C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\ABCD.FLTPLAN", std::string(kFs9Pln) + "ABCD_744.PLN"},
      {0, "E:\\plans\\EDDF-EGLL.v2.fltplan", std::string(kFs9Pln) + "EDDF-EGLL.v2_737NG.PLN"},
      {2, "E:\\plans\\ABCD.FLTPLAN", std::string(kFsxPln) + "ABCD_737NG.PLN"},
      {3, "E:\\plans\\ABCD", std::string(kFsxPln) + "ABCD_744.PLN"},
      // Without an aircraft, in Documents: never in the program's working folder.
      {-1, "E:\\plans\\ABCD.FLTPLAN", std::string(kDocs) + "ABCD.PLN"},
  };
  for (const Case& c : cases) {
    MainController& window = ChoosePlan(c.aircraft, c.plan);
    EXPECT_EQ(view.planPath, c.plan);
    EXPECT_EQ(view.plnPath, c.pln) << c.plan;
    EXPECT_EQ(Beeps(), 0);
    // The save dialog proposes the derived name.
    window.BrowsePln();
    EXPECT_EQ(log.back(), "save: " +
                              std::string(c.aircraft < 0   ? kDocs
                                          : c.aircraft < 2 ? kFs9Pln
                                                           : kFsxPln) +
                              " | " + c.pln);
  }
}

TEST_F(CommandsTest, PlanBrowseOpensInThePlanBoxWithoutAPresetName) {
  PlanFolders({1});
  MainController& window = ChoosePlan(1, "C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\ABCD.FLTPLAN");
  EXPECT_EQ(log.at(log.size() - 3), "open: C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\ |  | .fltplan");
  // The box now holds the file: the dialog opens there, its name cleared again.
  window.BrowsePlan();
  EXPECT_EQ(log.back(), "open: C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\ABCD.FLTPLAN |  | .fltplan");
  EXPECT_EQ(view.planPath, "C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\ABCD.FLTPLAN");  // cancelled: unchanged
}

TEST_F(CommandsTest, BrowsingToAnExistingPlnWarnsWithABeep) {
  const std::string existing = std::string(kFs9Pln) + "ABCD_744.PLN";
  fs.AddFile(existing, "old plan");
  MainController& window = ChoosePlan(1, "E:\\plans\\ABCD.FLTPLAN");
  EXPECT_EQ(view.status, kWillOverwrite);
  EXPECT_EQ(Beeps(), 1);

  window.EndStatusMessage();
  log.clear();
  dialogs.plns.push_back(std::string(kFs9Pln) + "new.PLN");
  window.BrowsePln();
  EXPECT_EQ(view.status, "Ready");
  dialogs.plns.push_back(existing);
  window.BrowsePln();
  EXPECT_EQ(view.status, kWillOverwrite);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(fs.Contents(existing), "old plan");
}

TEST_F(CommandsTest, PlnBrowseStartsInTheAircraftsPlnFolder) {
  struct Case {
    int aircraft;
    const char* folder;
  } cases[] = {{-1, kDocs}, {0, kFs9Pln}, {1, kFs9Pln}, {2, kFsxPln}, {3, kFsxPln}};
  for (const Case& c : cases) {
    registry = FakeRegistry();
    SetUp();
    MainController& window = StartWith(c.aircraft >= 0);
    if (c.aircraft >= 0) window.PickAircraft(c.aircraft);
    window.BrowsePln();  // cancelled
    EXPECT_EQ(log.back(), std::string("save: ") + c.folder + " | ");
  }
}

TEST_F(CommandsTest, ConvertIsEnabledForAnAircraftAPlanAndAPlnInAnyCase) {
  struct Case {
    int aircraft;
    const char* plan;
    const char* pln;  // chosen in the save dialog; null keeps the derived name
    bool enabled;
  } cases[] = {
      {0, "E:\\p\\ABCD.FLTPLAN", nullptr, true},
      {0, "E:\\p\\abcd.fltplan", nullptr, true},
      {0, "E:\\p\\ABCD.FLTPLAN", "E:\\out\\x.pln", true},
      {0, "E:\\p\\ABCD.txt", nullptr, false},
      {0, "E:\\p.FLTPLAN\\ABCD", nullptr, false},
      {0, "E:\\p\\ABCD.FLTPLAN", "E:\\out\\x", false},
      {0, "E:\\p\\ABCD.FLTPLAN", "E:\\out\\x.plnx", false},
      {-1, "E:\\p\\ABCD.FLTPLAN", nullptr, false},
  };
  for (const Case& c : cases) {
    MainController& window = ChoosePlan(c.aircraft, c.plan);
    if (c.pln) {
      dialogs.plns.push_back(c.pln);
      window.BrowsePln();
    }
    EXPECT_EQ(view.convertEnabled, c.enabled) << c.plan << " " << (c.pln ? c.pln : "");
  }
  // A fresh pick empties the plan box again.
  controller->PickAircraft(1);
  EXPECT_FALSE(view.convertEnabled);
}

TEST_F(CommandsTest, ConvertNeedsAnAircraft) {
  MainController& window = ChoosePlan(-1, "E:\\p\\ABCD.FLTPLAN");
  window.Convert();
  EXPECT_EQ(view.status, kNoAircraft);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_TRUE(dialogs.messages.empty());
}

// Each aircraft's plan needs its own simulator's table; the other one's is no help.
TEST_F(CommandsTest, ConvertNeedsTheTableOfTheAircraftsSimulator) {
  struct Case {
    int aircraft;
    bool fs9Table, fsxTable;
  } cases[] = {{0, false, true}, {1, false, false}, {2, true, false}, {3, true, false}};
  for (const Case& c : cases) {
    fs = MemoryFileSystem();
    MakeMachine();
    if (c.fs9Table) Fs9Table();
    if (c.fsxTable) FsxTable();
    fs.AddFile("E:\\p\\EDDFEGLL.FLTPLAN", Plan());
    shell.windows.insert(kSimulatorWindowClass);  // no build at start-up
    MainController& window = ChoosePlan(c.aircraft, "E:\\p\\EDDFEGLL.FLTPLAN");
    log.clear();
    window.Convert();
    EXPECT_EQ(log, (Log{std::string("status: ") + kNeedTable, "beep"})) << c.aircraft;  // the countdown runs
    EXPECT_TRUE(dialogs.messages.empty()) << c.aircraft;
    EXPECT_FALSE(fs.Has(view.plnPath)) << c.aircraft;
  }
}

TEST_F(CommandsTest, ConvertWritesThePlnAndReports) {
  fs.AddFile("E:\\p\\EDDFEGLL.FLTPLAN", Plan("EDDF", "EGLL"));
  fs.AddFile(std::string(kFs9Pln) + "EDDFEGLL_737NG.PLN", "old");
  MainController& window = ChoosePlan(0, "E:\\p\\EDDFEGLL.FLTPLAN");
  log.clear();
  window.Convert();
  // The warning that the PLN will be replaced goes; the result stays its whole while.
  EXPECT_EQ(log, (Log{"status: Ready", "status: Flightplan is converted successfully!", "timer start 6000"}));
  const std::string pln = fs.Contents(std::string(kFs9Pln) + "EDDFEGLL_737NG.PLN");
  EXPECT_NE(pln.find("departure_name=Frankfurt Main\r\ndestination_name=London Heathrow\r\n"), std::string::npos)
      << pln;
}

// An FSX aircraft's plan becomes FSX's XML plan, with the airports of FSX's own table.
TEST_F(CommandsTest, ConvertForFsxWritesItsXmlPlanFromTheFsxTable) {
  PlanFolders({2});
  fs.AddFile("D:\\FSX\\iFly\\737NG\\navdata\\FLTPLAN\\EDDFEGLL.FLTPLAN", Plan("EDDF", "EGLL"));
  MainController& window = ChoosePlan(2, "D:\\FSX\\iFly\\737NG\\navdata\\FLTPLAN\\EDDFEGLL.FLTPLAN");
  window.Convert();
  EXPECT_EQ(view.status, kConverted);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
  const std::string pln = fs.Contents(std::string(kFsxPln) + "EDDFEGLL_737NG.PLN");
  EXPECT_EQ(pln.rfind("\xEF\xBB\xBF<?xml", 0), 0u) << pln;
  for (int airport : {0, 1}) {
    EXPECT_NE(pln.find(">" + AirportName(Sim::FSX, airport) + "<"), std::string::npos) << pln;
    EXPECT_EQ(pln.find(AirportName(Sim::FS9, airport)), std::string::npos) << pln;
  }
}

// FSX without a language in its key (the Steam Edition) and before its first start: the
// PLN goes to the English planner folder, made for it, not to Documents, where FSX's
// planner would not list it.
TEST_F(CommandsTest, FsxPlnFolderWithoutLanguageIsTheEnglishOneMadeOnFirstUse) {
  fs = MemoryFileSystem();
  registry = FakeRegistry();
  fsxFirstStarted = false;
  SetUp();
  const std::string fsxPln = kFsxPln;
  ASSERT_FALSE(fs.IsDirectory(fsxPln));
  fs.AddFile("E:\\p\\EDDFEGLL.FLTPLAN", Plan());
  MainController& window = ChoosePlan(2, "E:\\p\\EDDFEGLL.FLTPLAN");
  EXPECT_EQ(view.plnPath, fsxPln + "EDDFEGLL_737NG.PLN");
  window.Convert();
  EXPECT_EQ(view.status, kConverted);
  EXPECT_TRUE(fs.IsFile(fsxPln + "EDDFEGLL_737NG.PLN"));
}

// FSX named by the pilot after start-up, before its first start: its PLN files go to the
// planner folder it will make, as they would had start-up found it.
TEST_F(CommandsTest, FsxRootBrowsedLaterProposesThePlannerFolderItWillMake) {
  fs = MemoryFileSystem();
  fsxFirstStarted = false;
  SetUp();
  registry = FakeRegistry();
  registry.Set(Fs9Key(), "EXE Path", std::string("C:\\FS9"));
  MainController& window = Start();
  dialogs.folders.push_back(kFsx);
  window.BrowseRoot(Sim::FSX);
  window.PickAircraft(2);
  EXPECT_EQ(view.plnPath, kFsxPln);
}

TEST_F(CommandsTest, ConversionErrorGoesToTheMessageBoxAndChangesNothing) {
  struct Case {
    const char* plan;
    std::string message;
  } cases[] = {
      {"E:\\p\\missing.FLTPLAN",
       "Cannot open file \"E:\\p\\missing.FLTPLAN\". The system cannot find the file specified"},
      {"E:\\p\\ZZZZ.FLTPLAN", ""},  // an airport the table does not hold
  };
  fs.AddFile("E:\\p\\ZZZZ.FLTPLAN", Plan("ZZZZ", "EGLL"));
  for (const Case& c : cases) {
    MainController& window = ChoosePlan(0, c.plan);
    window.EndStatusMessage();
    log.clear();
    window.Convert();
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.plan;
    if (!c.message.empty()) {
      EXPECT_EQ(dialogs.messages[0], c.message);
    }
    EXPECT_EQ(log, (Log{"message: " + dialogs.messages[0], "status: " + dialogs.messages[0]}));
    EXPECT_EQ(view.planPath, c.plan);
    EXPECT_TRUE(view.convertEnabled);
    dialogs.messages.clear();
  }
  EXPECT_FALSE(fs.Has(std::string(kFs9Pln) + "ZZZZ_737NG.PLN"));
}

TEST_F(CommandsTest, RootBrowseStoresOnlyASimulatorRoot) {
  struct Case {
    Sim sim;
    const char* folder;
    std::vector<std::string> files;
    const char* status;  // null: stored
    const char* box;
  } cases[] = {
      {Sim::FS9, "E:\\Games\\FS2004", {"fs9.exe", "fs2000.cfg"}, nullptr, "E:\\Games\\FS2004\\"},
      {Sim::FS9,
       "E:\\Games\\FS2004",
       {"fs9.exe"},
       "The right version of Simulator (FS9) does not exist in the specified folder",
       kFs9},
      {Sim::FSX, "E:\\Games\\FSX\\", {"fsx.exe"}, nullptr, "E:\\Games\\FSX\\"},
      {Sim::FSX,
       "E:\\Games\\FSX",
       {"fs9.exe", "fs2000.cfg"},
       "The right version of Simulator (FSX) does not exist in the specified folder",
       kFsx},
  };
  for (const Case& c : cases) {
    for (const std::string& f : c.files) fs.AddFile(std::string(c.folder) + "\\" + f, "");
    MainController& window = Start();
    dialogs.folders.push_back(c.folder);
    window.BrowseRoot(c.sim);
    EXPECT_EQ(log.front(), std::string("folder: Specify the path to the Flight Simulator ") +
                               (c.sim == Sim::FS9 ? "9" : "X") + "'s root folder");
    EXPECT_EQ(view.root[c.sim], c.box) << c.folder;
    EXPECT_EQ(view.status, c.status ? c.status : "Ready");
    EXPECT_EQ(Beeps(), c.status ? 1 : 0);
    const auto stored =
        registry.Get(c.sim == Sim::FS9 ? Fs9Key() : FsxKey(), c.sim == Sim::FS9 ? "EXE Path" : "SetupPath");
    const std::string expected = c.status ? (c.sim == Sim::FS9 ? "C:\\FS9" : kFsx)
                                          : (c.sim == Sim::FS9 ? "E:\\Games\\FS2004" : "E:\\Games\\FSX\\");
    EXPECT_EQ(std::get<std::string>(*stored), expected);
    fs = MemoryFileSystem();
    SetUp();
  }
}

TEST_F(CommandsTest, RootBrowseCancelledOrRefusedKeepsTheOldRoot) {
  PlanFolders({});
  MainController& window = Start();
  window.BrowseRoot(Sim::FS9);  // cancelled
  EXPECT_EQ(log, (Log{"folder: Specify the path to the Flight Simulator 9's root folder"}));

  // A root that cannot be stored: the error in a box; the box and the aircraft stay.
  fs.AddFile("E:\\FS9\\fs9.exe", "");
  fs.AddFile("E:\\FS9\\fs2000.cfg", "");
  registry.readOnly = true;
  dialogs.folders.push_back("E:\\FS9");
  window.BrowseRoot(Sim::FS9);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{kFs9PathNotWritable});
  EXPECT_EQ(view.root[Sim::FS9], kFs9);
  EXPECT_EQ(controller->Paths().folders.Root(Sim::FS9), kFs9);
  EXPECT_EQ(view.status, kFs9PathNotWritable);  // until the next action
}

}  // namespace
}  // namespace korvalin
