// Which simulators the window offers: their root rows on the Settings tab and their
// aircraft on the Converting tab.
#include "window/controller_fixture.h"

namespace korvalin {
namespace {

const std::vector<std::string> kFs9FsxAircraft = {"iFly 737NG", "iFly 747-400", "iFly 737NGX", "iFly 747-400X"};

std::vector<std::string> Plus(std::vector<std::string> list, const std::vector<std::string>& more) {
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

const std::string kFs9Gone = AircraftUnavailable(Sim::FS9);
const std::string kFsxGone = AircraftUnavailable(Sim::FSX);

struct OfferCase {
  const char* name;
  bool fs9Fsx;            // both in the registry; else neither
  std::vector<Sim> p3ds;  // each in the registry, in E:\<id>
  std::vector<Sim> rows;
  std::vector<std::string> aircraft;
  std::vector<std::string> unavailable;
  int selected;
};

class OfferTest : public ControllerTest, public testing::WithParamInterface<OfferCase> {};

// FS9 and FSX are offered whatever was found, as the window always showed them; a Prepar3D
// version only once found, with its root and its two aircraft after theirs.
TEST_P(OfferTest, StartOffersFs9FsxAndEachPrepar3dFound) {
  const OfferCase& c = GetParam();
  if (!c.fs9Fsx) registry = FakeRegistry();
  for (Sim sim : c.p3ds) P3dMachine(sim, std::string("E:\\") + SimulatorOf(sim).id + "\\");
  shell.windows.insert(kSimulatorWindowClass);  // no table builds: they are not what this shows
  Start();
  EXPECT_EQ(view.rows, c.rows);
  EXPECT_EQ(view.aircraftList, c.aircraft);
  EXPECT_EQ(view.unavailable, c.unavailable);
  EXPECT_EQ(view.aircraft, c.selected);
  for (Sim sim : c.p3ds) EXPECT_EQ(view.root[sim], std::string("E:\\") + SimulatorOf(sim).id + "\\");
  // Only FS9's and FSX's roots are asked for when nothing is found.
  EXPECT_EQ(dialogs.captions.size(), c.fs9Fsx || !c.p3ds.empty() ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, OfferTest,
    testing::Values(
        OfferCase{"Fs9AndFsx", true, {}, {Sim::FS9, Sim::FSX}, kFs9FsxAircraft, {"", "", "", ""}, 0},
        OfferCase{
            "Nothing", false, {}, {Sim::FS9, Sim::FSX}, kFs9FsxAircraft, {kFs9Gone, kFs9Gone, kFsxGone, kFsxGone}, -1},
        OfferCase{"P3d5BesideThem",
                  true,
                  {Sim::P3D5},
                  {Sim::FS9, Sim::FSX, Sim::P3D5},
                  Plus(kFs9FsxAircraft, {"iFly 737NG (P3D v5)", "iFly 747-400 (P3D v5)", "iFly 737 MAX 8 (P3D v5)"}),
                  {"", "", "", "", "", "", ""},
                  0},
        OfferCase{"P3d5Alone",
                  false,
                  {Sim::P3D5},
                  {Sim::FS9, Sim::FSX, Sim::P3D5},
                  Plus(kFs9FsxAircraft, {"iFly 737NG (P3D v5)", "iFly 747-400 (P3D v5)", "iFly 737 MAX 8 (P3D v5)"}),
                  {kFs9Gone, kFs9Gone, kFsxGone, kFsxGone, "", "", ""},
                  4},
        OfferCase{"P3d4AndP3d6",
                  true,
                  {Sim::P3D4, Sim::P3D6},
                  {Sim::FS9, Sim::FSX, Sim::P3D4, Sim::P3D6},
                  Plus(kFs9FsxAircraft, {"iFly 737NG (P3D v4)", "iFly 747-400 (P3D v4)", "iFly 737NG (P3D v6)",
                                         "iFly 747-400 (P3D v6)"}),
                  {"", "", "", "", "", "", "", ""},
                  0}),
    [](const testing::TestParamInfo<OfferCase>& p) { return std::string(p.param.name); });

using Prepar3dRootTest = ControllerTest;

// A root the pilot names for a Prepar3D version goes to its user key, as its setup writes
// it; its aircraft follow the new folder. A version the window did not offer joins the
// lists, and the pilot's aircraft stays chosen.
TEST_F(Prepar3dRootTest, BrowsedPrepar3dRootIsStoredAndItsAircraftFollow) {
  P3dMachine(Sim::P3D5, kP3d5);
  Fs9Table();
  FsxTable();
  MainController& window = Start();
  window.PickAircraft(5);  // the P3D v5 747
  fs.AddFile("E:\\P3D5\\Prepar3D.exe", "");
  fs.AddFolder("E:\\P3D5\\iFly\\747-400\\navdata\\FLTPLAN");
  dialogs.folders.push_back("E:\\P3D5");
  window.BrowseRoot(Sim::P3D5);
  EXPECT_EQ(registry.ReadUserString(SimKey(Sim::P3D5), "AppPath"), "E:\\P3D5\\");
  EXPECT_EQ(view.root[Sim::P3D5], "E:\\P3D5\\");
  EXPECT_EQ(view.planPath, "E:\\P3D5\\iFly\\747-400\\navdata\\FLTPLAN\\");
  EXPECT_EQ(view.plnPath, P3dPln(Sim::P3D5));
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{RebuildForNewRoot(Sim::P3D5)});

  // P3D v4's aircraft come before P3D v5's.
  fs.AddFile("F:\\P3D4\\Prepar3D.exe", "");
  dialogs.folders.push_back("F:\\P3D4");
  window.BrowseRoot(Sim::P3D4);
  EXPECT_EQ(view.rows, (std::vector<Sim>{Sim::FS9, Sim::FSX, Sim::P3D4, Sim::P3D5}));
  EXPECT_EQ(view.root[Sim::P3D4], "F:\\P3D4\\");
  EXPECT_EQ(view.root[Sim::P3D5], "E:\\P3D5\\");  // the rows kept keep their folders
  EXPECT_EQ(view.aircraftList.size(), 9u);
  EXPECT_EQ(view.unavailable, std::vector<std::string>(9));
  EXPECT_EQ(view.aircraft, 7);
  EXPECT_EQ(view.planPath, "E:\\P3D5\\iFly\\747-400\\navdata\\FLTPLAN\\");
  window.PickAircraft(5);
  EXPECT_EQ(view.plnPath, P3dPln(Sim::P3D4));  // made on P3D v4's first start
}

// A folder without Prepar3D.exe is refused: nothing changes, and the status line names the
// version the folder is not.
TEST_F(Prepar3dRootTest, FolderWithoutPrepar3dIsRefused) {
  P3dMachine(Sim::P3D5, kP3d5);
  MainController& window = Start();
  fs.AddFile("E:\\P3D4\\Prepar3D.exe.bak", "");
  dialogs.folders.push_back("E:\\P3D4");
  window.BrowseRoot(Sim::P3D5);
  EXPECT_EQ(view.status, "The right version of Simulator (P3D v5) does not exist in the specified folder");
  EXPECT_EQ(view.root[Sim::P3D5], kP3d5);
  EXPECT_EQ(registry.ReadUserString(SimKey(Sim::P3D5), "AppPath"), kP3d5);
  EXPECT_EQ(dialogs.captions.back(), "Specify the path to the Prepar3D v5's root folder");
}

}  // namespace
}  // namespace korvalin
