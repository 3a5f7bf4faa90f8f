// The status line and its timer, the aircraft choice and the enabling of the commands.
#include "window/controller_fixture.h"

namespace korvalin {
namespace {

class StatusLineTest : public ControllerTest {
 protected:
  void SetUp() override {
    MakeMachine();
    Fs9Table();  // no build at start-up, so no countdown runs
    FsxTable();
  }
};

TEST_F(StatusLineTest, BeepsOnlyForFlaggedMessagesWithSoundTicked) {
  struct Case {
    bool beep, sound;
    int beeps;
  } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
  for (const Case& c : cases) {
    MainController& window = Start();
    window.SetSound(c.sound);
    window.ShowStatus("Message", c.beep);
    EXPECT_EQ(view.status, "Message");
    EXPECT_EQ(Beeps(), c.beeps) << "beep " << c.beep << ", sound " << c.sound;
  }
}

// A message that follows another soon after still stays its whole time.
TEST_F(StatusLineTest, EachMessageRestartsTheCountdown) {
  MainController& window = Start();
  window.ShowStatus("First", false);
  window.ShowStatus("Second", false);
  EXPECT_EQ(log, (Log{"status: First", "timer start 6000", "status: Second", "timer stop", "timer start 6000"}));
  window.EndStatusMessage();
  EXPECT_EQ(view.status, "Ready");
  EXPECT_FALSE(timer.running);

  // The next message starts a countdown of its own.
  log.clear();
  window.ShowStatus("Third", false);
  EXPECT_EQ(log, (Log{"status: Third", "timer start 6000"}));
}

TEST_F(StatusLineTest, DefaultTextWaitsForTheMessageAndComesBackAfterIt) {
  MainController& window = Start();
  window.SetDefaultStatus("Waiting");
  EXPECT_EQ(view.status, "Waiting");
  window.ShowStatus("Message", false);
  window.SetDefaultStatus("Idle");
  EXPECT_EQ(view.status, "Message");  // a message is not cut short
  EXPECT_TRUE(timer.running);
  window.ShowStatus("Another", false);
  window.EndStatusMessage();
  EXPECT_EQ(view.status, "Idle");
}

// An error or a warning stays until the pilot does something; then the status line goes
// back to its default text.
TEST_F(StatusLineTest, AProblemStaysUntilTheNextAction) {
  MainController& window = Start();
  window.ShowStatus("Broken", true);
  EXPECT_FALSE(timer.running);
  window.SetDefaultStatus("Idle");
  EXPECT_EQ(view.status, "Broken");
  window.SetSound(true);
  EXPECT_EQ(view.status, "Idle");
}

using AircraftChoiceTest = ControllerTest;

TEST_F(AircraftChoiceTest, PickFillsBothBoxesFromTheAircraftRow) {
  PlanFolders({0, 3});
  Fs9Table();
  struct Case {
    int index;
    const char* plan;
    const char* pln;
  } cases[] = {
      {0, "C:\\FS9\\iFly\\737NG\\navdata\\FLTPLAN\\", kFs9Pln},
      {1, "", kFs9Pln},  // plan folder missing
      {2, "", kFsxPln},
      {3, "D:\\FSX\\iFly\\747-400\\navdata\\FLTPLAN\\", kFsxPln},
  };
  MainController& window = Start();
  for (const Case& c : cases) {
    window.PickAircraft(c.index);
    EXPECT_EQ(view.planPath, c.plan) << c.index;
    EXPECT_EQ(view.plnPath, c.pln) << c.index;
  }
}

TEST_F(AircraftChoiceTest, PickOverwritesChosenFiles) {
  PlanFolders({1});
  Fs9Table();
  MainController& window = Start();
  dialogs.plans.push_back("E:\\plans\\ABCD.FLTPLAN");
  window.BrowsePlan();
  dialogs.plns.push_back("E:\\out\\mine.PLN");
  window.BrowsePln();
  window.PickAircraft(1);
  EXPECT_EQ(view.planPath, "C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\");
  EXPECT_EQ(view.plnPath, kFs9Pln);
}

struct FirstAircraftCase {
  const char* name;
  std::vector<int> folders;
  int selected;
  const char* plan;
  const char* pln;
};

class SelectFirstAircraftTest : public ControllerTest, public testing::WithParamInterface<FirstAircraftCase> {};

// The first aircraft with a plan folder, else the first of a simulator found.
TEST_P(SelectFirstAircraftTest, StartSelectsTheFirstAircraftWithAPlanFolder) {
  PlanFolders(GetParam().folders);
  Fs9Table();
  Start();
  EXPECT_EQ(view.aircraft, GetParam().selected);
  EXPECT_EQ(view.planPath, GetParam().plan);
  EXPECT_EQ(view.plnPath, GetParam().pln);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SelectFirstAircraftTest,
    testing::Values(FirstAircraftCase{"Fs9AndFsx", {1, 2}, 1, "C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\", kFs9Pln},
                    FirstAircraftCase{"FsxOnly", {3}, 3, "D:\\FSX\\iFly\\747-400\\navdata\\FLTPLAN\\", kFsxPln},
                    FirstAircraftCase{"None", {}, 0, "", kFs9Pln}),
    [](const testing::TestParamInfo<FirstAircraftCase>& p) { return std::string(p.param.name); });

// An aircraft of a simulator not found cannot be picked, and says why; a root the pilot
// names makes its aircraft available, moves the chosen aircraft's plan folder with it and
// offers to build the simulator's table from it.
TEST_F(AircraftChoiceTest, NewRootMakesItsAircraftAvailableAndMovesTheirFolders) {
  registry = FakeRegistry();
  registry.Set(FsxKey(), "SetupPath", std::string(kFsx));
  PlanFolders({1});
  FsxTable();
  MainController& window = Start();
  EXPECT_EQ(view.aircraft, 2);  // the FSX 737, the first aircraft whose simulator is there
  EXPECT_EQ(view.unavailable,
            (std::vector<std::string>{AircraftUnavailable(Sim::FS9), AircraftUnavailable(Sim::FS9), "", ""}));
  dialogs.folders.push_back("C:\\FS9");
  window.BrowseRoot(Sim::FS9);
  EXPECT_EQ(view.unavailable, (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(view.aircraft, 2);      // the pilot's choice stays
  EXPECT_FALSE(fs.Has(kFs9Table));  // the rebuild was declined
  window.PickAircraft(1);
  EXPECT_EQ(view.planPath, "C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\");

  fs.AddFolder("E:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN");
  fs.AddFile("E:\\FS9\\fs9.exe", "");
  fs.AddFile("E:\\FS9\\fs2000.cfg", "");
  fs.AddFile("E:\\FS9\\scenery.cfg", "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
  dialogs.folders.push_back("E:\\FS9\\");
  dialogs.answers.push_back(true);
  log.clear();
  window.BrowseRoot(Sim::FS9);
  EXPECT_EQ(log, (Log{"folder: Specify the path to the Flight Simulator 9's root folder", "root FS9: E:\\FS9\\",
                      "plan: E:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\", std::string("pln: ") + kFs9Pln,
                      "ask: " + RebuildForNewRoot(Sim::FS9), "splash", "hide splash", "focus rebuild",
                      std::string("status: ") + kBuilt, "timer start 6000"}));
  EXPECT_TRUE(fs.Has(kFs9Table));
}

}  // namespace
}  // namespace korvalin
