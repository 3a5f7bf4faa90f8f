#pragma once
// What the tests of the plan model and the MSFS flight plans convert: the same route as a
// .fltplan and as a .route, and a few airports looked up in memory as an MSFS table would
// give them (names in UTF-8).
#include <string>
#include <vector>

#include "common/airport_row.h"
#include "conversion/fsx_flight_plan_fixture.h"
#include "conversion/plan.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace plan_test {

using fsx_plan_test::PlanHead;
using fsx_plan_test::TestAirport;

inline const char kFltplan[] = "C:\\Plans\\LXAALXBB.fltplan";
inline const char kRoutePlan[] = "C:\\Plans\\LXAALXBB.route";
inline const char kPln[] = "C:\\Out\\LXAALXBB.PLN";

// The .fltplan's route of the FSX tests (fsx_plan_test::kRoute): ALPHA on UL610, an
// unnamed line, BRAVO direct, CHARLIE with no word for its leg.
inline const char* const kFltplanRoute = fsx_plan_test::kRoute;

// The same fixes as a .route, without a runway, cruising at 28000 ft.
inline const char kRouteFile[] =
    "[RTE]\r\nORIGIN_AIRPORT=LXAA\r\nDEST_AIRPORT=LXBB\r\n\r\n"
    "[RTE.0]\r\nRouteName=UL610\r\nName=ALPHA\r\nLatitude=50.251667\r\nLongitude=9.115000\r\n\r\n"
    "[RTE.1]\r\nRouteName=\r\nName=BRAVO\r\nLatitude=49.500000\r\nLongitude=10.750000\r\n\r\n"
    "[RTE.2]\r\nRouteName=\r\nName=CHARLIE\r\nLatitude=-33.946111\r\nLongitude=-0.461389\r\n\r\n"
    "[CDU]\r\nCRZ_ALT=28000\r\n";

class PlanFiles {
 public:
  PlanFiles() {
    fs.AddFolder("C:\\Plans");
    fs.AddFolder("C:\\Out");
  }
  RouteLookup Lookup() const {
    return [this](const std::string& dep, const std::string& dest) {
      Route route;
      for (const TestAirport& a : airports) {
        if (!route.departure && dep == a.code) route.departure = a.row;
        if (!route.destination && dest == a.code) route.destination = a.row;
      }
      return route;
    };
  }

  FixLookup Fixes() const { return fsx_plan_test::LookupIn(fixes); }

  MemoryFileSystem fs;
  std::optional<FixRows> fixes = fsx_plan_test::RouteFixes();  // the simulator's fix table; none when absent
  // LXAA N50 2' 0", E8 34' 14", 364.17 ft; LXBB N48 21' 14", E11 47' 10", 1486.22 ft.
  std::vector<TestAirport> airports = {
      {"LXAA", {0, 0, 119205228, 421825193, 111000, "Alpha Regional"}},
      {"LXBB", {1, 0, 124214364, 429018268, 453000, "Bravo International"}},
      {"LSZH", {3, 0, 124924860, 422360000, 431900, "Z\xC3\xBCrich & <Kloten>"}},
      {"RJTT", {4, 0, 124924860, 422360000, 431900, "\xE6\x9D\xB1\xE4\xBA\xAC"}},
  };
};

}  // namespace plan_test
}  // namespace korvalin
