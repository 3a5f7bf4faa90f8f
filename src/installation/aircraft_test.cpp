#include "installation/aircraft.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace korvalin
