#pragma once
// What the tests of the FSX flight plan convert: a plan's text and a few airports, looked
// up in memory as the table would give them.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/airport_row.h"
#include "conversion/fsx_flight_plan.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace fsx_plan_test {

inline const char kPlan[] = "C:\\FSX\\iFly\\737NG\\navdata\\FLTPLAN\\LXAALXBB.fltplan";
inline const char kPln[] = "C:\\Users\\pilot\\Documents\\Flight Simulator X Files\\LXAALXBB.PLN";

// The sixteen lines before the waypoints.
inline std::string PlanHead(const std::string& dep = "LXAA", const std::string& dest = "LXBB",
                            const std::string& position = "25C", const std::string& cruise = "28000") {
  std::string text = dep + ",\r\n" + dest + ",\r\n" + position + ",\r\n" + cruise + ",\r\n";
  for (int i = 5; i <= 16; ++i) text += (i == 11 || i == 16 ? "-1" : "") + std::string(",\r\n");
  return text;
}

// An airway, a line without a name, a direct leg and a fix with no word for its leg.
inline const char kRoute[] =
    "UL610,2,ALPHA,0, 50.251667   9.115000,0,0,87.12345,\r\n"
    "DIRECT,3,,0, 49.800000  10.200000,0,\r\n"
    "DIRECT,3,BRAVO,0, 49.500000  10.750000,0,\r\n"
    ",3,CHARLIE,0,-33.946111  -0.461389,0,\r\n";

// A fix of the simulator's data at a position in degrees, in the BGL's position words.
inline FixRow TestFix(const char* ident, const char* region, FixKind kind, double lat, double lon,
                      const char* airport = "") {
  const auto lat32 = static_cast<uint32_t>(std::llround((90.0 - lat) * (134217728.0 / 45.0)));
  const auto lon32 = static_cast<uint32_t>(std::llround((lon + 180.0) * (33554432.0 / 15.0)));
  return {ident, region, airport, kind, static_cast<int32_t>(lat32), static_cast<int32_t>(lon32), "test"};
}

// The simulator's fixes of kRoute's: intersections at the plan's own positions.
inline FixRows RouteFixes() {
  return {TestFix("ALPHA", "ED", FixKind::Waypoint, 50.251667, 9.115),
          TestFix("BRAVO", "ED", FixKind::Waypoint, 49.5, 10.75),
          TestFix("CHARLIE", "FA", FixKind::Waypoint, -33.946111, -0.461389)};
}

// A fix lookup over `rows`, or over no table at all.
inline FixLookup LookupIn(const std::optional<FixRows>& rows) {
  return [rows](const std::vector<std::string>&) { return rows; };
}

struct TestAirport {
  const char* code;
  AirportRow row;
};

class Converter {
 public:
  Converter() {
    fs.AddFolder("C:\\FSX\\iFly\\737NG\\navdata\\FLTPLAN");
    fs.AddFolder("C:\\Users\\pilot\\Documents\\Flight Simulator X Files");
  }
  void Convert(const std::string& plan) {
    fs.AddFile(kPlan, plan);
    converted_ = ConvertFsxFlightPlanToLines(
        fs, [&](const std::string& dep, const std::string& dest) { return Lookup(dep, dest); }, LookupIn(fixes), kPlan,
        names);
    pln_ = JoinLines(converted_.lines);
  }
  const ConversionReport& Report() const { return converted_.report; }
  // The plan the last conversion made.
  const std::string& Pln() const { return pln_; }

  MemoryFileSystem fs;
  TableText names = TableText::Windows1252;     // the text of the airports' names
  std::optional<FixRows> fixes = RouteFixes();  // the simulator's fix table; none when absent
  // Raw words as the scenery gives them: LXAA N50 2' 0", E8 34' 14", 364.17 ft; LXBB N48 21'
  // 14", E11 47' 10", 1486.22 ft; EHAM below the sea; LSZH with an 8-bit name full of markup.
  std::vector<TestAirport> airports = {
      {"LXAA", {0, 0, 119205228, 421825193, 111000, "Alpha Regional"}},
      {"LXBB", {1, 0, 124214364, 429018268, 453000, "Bravo International"}},
      {"EHAM", {2, 0, 112420769, 413309699, -3353, "Schiphol"}},
      {"LSZH", {3, 0, 124924860, 422360000, 431900, "Z\xFCrich & <Kloten> \"Intl\" \x80"}},
  };

 private:
  Route Lookup(const std::string& dep, const std::string& dest) const {
    Route route;
    for (const TestAirport& a : airports) {
      if (!route.departure && dep == a.code) route.departure = a.row;
      if (!route.destination && dest == a.code) route.destination = a.row;
    }
    return route;
  }
  std::string pln_;
  ConvertedPlan converted_;
};

// The XML plans' waypoints from the route's first fix to the destination, and the
// document's end: the FSX and the MSFS 2020 plan write them alike.
inline const char kFixesToDestinationXml[] =
    "        <ATCWaypoint id=\"ALPHA\">\r\n"
    "            <ATCWaypointType>Intersection</ATCWaypointType>\r\n"
    "            <WorldPosition>N50\xC2\xB0 15' 6.00\",E9\xC2\xB0 6' 54.00\",+000000.00</WorldPosition>\r\n"
    "            <ATCAirway>UL610</ATCAirway>\r\n"
    "            <ICAO>\r\n"
    "                <ICAORegion>ED</ICAORegion>\r\n"
    "                <ICAOIdent>ALPHA</ICAOIdent>\r\n"
    "            </ICAO>\r\n"
    "        </ATCWaypoint>\r\n"
    "        <ATCWaypoint id=\"BRAVO\">\r\n"
    "            <ATCWaypointType>Intersection</ATCWaypointType>\r\n"
    "            <WorldPosition>N49\xC2\xB0 30' 0.00\",E10\xC2\xB0 45' 0.00\",+000000.00</WorldPosition>\r\n"
    "            <ICAO>\r\n"
    "                <ICAORegion>ED</ICAORegion>\r\n"
    "                <ICAOIdent>BRAVO</ICAOIdent>\r\n"
    "            </ICAO>\r\n"
    "        </ATCWaypoint>\r\n"
    "        <ATCWaypoint id=\"CHARLIE\">\r\n"
    "            <ATCWaypointType>Intersection</ATCWaypointType>\r\n"
    "            <WorldPosition>S33\xC2\xB0 56' 46.00\",W0\xC2\xB0 27' 41.00\",+000000.00</WorldPosition>\r\n"
    "            <ICAO>\r\n"
    "                <ICAORegion>FA</ICAORegion>\r\n"
    "                <ICAOIdent>CHARLIE</ICAOIdent>\r\n"
    "            </ICAO>\r\n"
    "        </ATCWaypoint>\r\n"
    "        <ATCWaypoint id=\"LXBB\">\r\n"
    "            <ATCWaypointType>Airport</ATCWaypointType>\r\n"
    "            <WorldPosition>N48\xC2\xB0 21' 14.00\",E11\xC2\xB0 47' 10.00\",+001486.22</WorldPosition>\r\n"
    "            <ICAO>\r\n"
    "                <ICAOIdent>LXBB</ICAOIdent>\r\n"
    "            </ICAO>\r\n"
    "        </ATCWaypoint>\r\n"
    "    </FlightPlan.FlightPlan>\r\n"
    "</SimBase.Document>\r\n";

}  // namespace fsx_plan_test
}  // namespace korvalin
