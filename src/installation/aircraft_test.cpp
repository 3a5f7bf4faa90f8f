#include "installation/aircraft.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "installation/installation.h"

namespace korvalin {
namespace {

// The window and the command line name a PLN alike: a plan converted by either replaces
// the other's file instead of lying beside it under another name.
TEST(AircraftTest, NamesPlanFoldersAndPlnFilesAsTheWindowDoes) {
  InstallPaths paths;
  paths.folders.SetRoot(Sim::FS9, "C:\\FS9\\");
  paths.folders.SetRoot(Sim::FSX, "D:\\FSX\\");
  paths.plnFolders[Sim::FS9] = "C:\\Docs\\Flight Simulator Files\\";
  paths.plnFolders[Sim::FSX] = "C:\\Docs\\Flight Simulator X Files\\";
  struct Case {
    const char* name;
    Aircraft aircraft;
    Sim sim;
    const char* planFolder;
    const char* pln;
  } cases[] = {
      {"737NG", Aircraft::Ifly737NG, Sim::FS9, "C:\\FS9\\iFly\\737NG\\navdata\\FLTPLAN\\",
       "C:\\Docs\\Flight Simulator Files\\EDDFEGLL_737NG.PLN"},
      {"747-400", Aircraft::Ifly747, Sim::FS9, "C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\",
       "C:\\Docs\\Flight Simulator Files\\EDDFEGLL_744.PLN"},
      {"737ngx", Aircraft::Ifly737NGX, Sim::FSX, "D:\\FSX\\iFly\\737NG\\navdata\\FLTPLAN\\",
       "C:\\Docs\\Flight Simulator X Files\\EDDFEGLL_737NG.PLN"},
      {"747-400X", Aircraft::Ifly747X, Sim::FSX, "D:\\FSX\\iFly\\747-400\\navdata\\FLTPLAN\\",
       "C:\\Docs\\Flight Simulator X Files\\EDDFEGLL_744.PLN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ParseAircraft(c.name), c.aircraft);
    EXPECT_EQ(AircraftSim(c.aircraft), c.sim);
    EXPECT_EQ(PlanFolder(paths, c.aircraft), c.planFolder);
    EXPECT_EQ(PlnFolder(paths, c.aircraft) + PlnFileName(std::string(c.planFolder) + "EDDFEGLL.fltplan", c.aircraft),
              c.pln);
  }
  for (const char* unknown : {"", "737", "744", "737NG ", "A320"}) EXPECT_FALSE(ParseAircraft(unknown)) << unknown;
}

// The tables are indexed by their enums: an entry filed under another enumerator would hand
// one simulator's registry keys or one aircraft's folders to another.
TEST(TablesTest, EveryEnumeratorFindsItsOwnEntry) {
  std::set<std::string> ids;
  for (size_t i = 0; i < kSimCount; ++i) {
    const auto sim = static_cast<Sim>(i);
    SCOPED_TRACE(SimulatorOf(sim).id);
    EXPECT_EQ(SimulatorOf(sim).sim, sim);
    EXPECT_TRUE(ids.insert(SimulatorOf(sim).id).second) << "an id names one simulator";
    ASSERT_NE(SimulatorWithId(SimulatorOf(sim).id), nullptr);
    EXPECT_EQ(SimulatorWithId(SimulatorOf(sim).id)->sim, sim);
  }
  EXPECT_EQ(Simulators().size(), kSimCount);
  std::set<std::string> names;
  for (size_t i = 0; i < kAircraftCount; ++i) {
    const auto aircraft = static_cast<Aircraft>(i);
    SCOPED_TRACE(AircraftTypeOf(aircraft).name);
    EXPECT_EQ(AircraftTypeOf(aircraft).aircraft, aircraft);
    EXPECT_TRUE(names.insert(AircraftTypeOf(aircraft).name).second) << "a name names one aircraft";
    EXPECT_EQ(ParseAircraft(AircraftTypeOf(aircraft).name), aircraft);
  }
  EXPECT_EQ(AircraftTypes().size(), kAircraftCount);
}

// A lookup that finds no entry is the program's fault: it stops rather than answer with
// the first simulator's or aircraft's entry.
TEST(TablesDeathTest, AnEnumeratorWithoutEntryStops) {
  EXPECT_DEATH(SimulatorOf(Sim::Count), "");
  EXPECT_DEATH(AircraftTypeOf(Aircraft::Count), "");
}

}  // namespace
}  // namespace korvalin
