/*
 * Checks the EFB plan against a whole expected file and against fragments of it. Each test hands a
 * path and a plan text to Convert, which puts the file into the fixture's file system, runs the
 * conversion and keeps the joined lines in pln_ for PlnHas to search. The fixture starts without a
 * fix table, so fixes come out as user waypoints unless a test fills files.fixes first. Bad plans
 * are checked by the Error that Convert lets through.
 */
#include "conversion/efb_flight_plan.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "conversion/plan_fixture.h"

namespace korvalin {
namespace {

using namespace plan_test;

// The layout of the plans the EFB saves: a root without attributes, no airport waypoints;
// each fix a user waypoint at the iFly plan's position.
const char kRunway07REfbPln[] =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "\r\n"
    "<SimBase.Document>\r\n"
    "    <FlightPlan.FlightPlan>\r\n"
    "        <DepartureID>LXAA</DepartureID>\r\n"
    "        <DestinationID>LXBB</DestinationID>\r\n"
    "        <Title>LXAA - LXBB</Title>\r\n"
    "        <Descr>Flight from LXAA to LXBB</Descr>\r\n"
    "        <FPType>IFR</FPType>\r\n"
    "        <CruisingAlt>28000.000</CruisingAlt>\r\n"
    "        <AppVersion>\r\n"
    "            <AppVersionMajor>12</AppVersionMajor>\r\n"
    "            <AppVersionMinor>1</AppVersionMinor>\r\n"
    "            <AppVersionBuild>282174</AppVersionBuild>\r\n"
    "        </AppVersion>\r\n"
    "        <DepartureDetails>\r\n"
    "            <RunwayNumberFP>7</RunwayNumberFP>\r\n"
    "            <RunwayDesignatorFP>RIGHT</RunwayDesignatorFP>\r\n"
    "        </DepartureDetails>\r\n"
    "        <ATCWaypoint id=\"ALPHA\">\r\n"
    "            <ATCWaypointType>User</ATCWaypointType>\r\n"
    "            <WorldPosition>N50\xC2\xB0 15' 6.00\",E9\xC2\xB0 6' 54.00\",+000000.00</WorldPosition>\r\n"
    "            <ICAO>\r\n"
    "                <ICAOIdent>ALPHA</ICAOIdent>\r\n"
    "            </ICAO>\r\n"
    "        </ATCWaypoint>\r\n"
    "        <ATCWaypoint id=\"BRAVO\">\r\n"
    "            <ATCWaypointType>User</ATCWaypointType>\r\n"
    "            <WorldPosition>N49\xC2\xB0 30' 0.00\",E10\xC2\xB0 45' 0.00\",+000000.00</WorldPosition>\r\n"
    "            <ICAO>\r\n"
    "                <ICAOIdent>BRAVO</ICAOIdent>\r\n"
    "            </ICAO>\r\n"
    "        </ATCWaypoint>\r\n"
    "        <ATCWaypoint id=\"CHARLIE\">\r\n"
    "            <ATCWaypointType>User</ATCWaypointType>\r\n"
    "            <WorldPosition>S33\xC2\xB0 56' 46.00\",W0\xC2\xB0 27' 41.00\",+000000.00</WorldPosition>\r\n"
    "            <ICAO>\r\n"
    "                <ICAOIdent>CHARLIE</ICAOIdent>\r\n"
    "            </ICAO>\r\n"
    "        </ATCWaypoint>\r\n"
    "    </FlightPlan.FlightPlan>\r\n"
    "</SimBase.Document>\r\n";

// Without MSFS 2020's fix table, as most pilots of 2024 have it.
class EfbConvertTest : public testing::Test {
 protected:
  // Convert calls files.Fixes() anew each time, so a table that a test sets after this still
  // counts.
  EfbConvertTest() { files.fixes.reset(); }
  // The path matters as much as the text, since its extension decides how the text is read. If the
  // conversion throws, pln_ keeps the result of the one before.
  std::string Convert(const std::string& path, const std::string& text) {
    files.fs.AddFile(path, text);
    pln_ = JoinLines(ConvertEfbFlightPlanToLines(files.fs, files.Fixes(), path).lines);
    return pln_;
  }
  // Searches the last result only, so Convert has to run first.
  bool PlnHas(const std::string& text) const { return pln_.find(text) != std::string::npos; }
  PlanFiles files;
  std::string pln_;  // the plan the last conversion made
};

// ALPHA lies at 50.251667 degrees: 0.251667 * 3600 = 906.0012 seconds, or 15 * 60 + 6, hence 15'
// 6.00". Runway 07R is split into the number 7, without its leading zero, and RIGHT.
TEST_F(EfbConvertTest, FltplanComesOutByteForByte) {
  EXPECT_EQ(Convert(kFltplan, PlanHead("LXAA", "LXBB", "07R") + kFltplanRoute), kRunway07REfbPln);
}

// Both plan formats must lead to the same output, so the expected text is the .fltplan one with
// the runway block cut out.
TEST_F(EfbConvertTest, RouteComesOutWithoutDepartureDetails) {
  const std::string pln = Convert(kRoutePlan, kRouteFile);
  const std::string details =
      "        <DepartureDetails>\r\n"
      "            <RunwayNumberFP>7</RunwayNumberFP>\r\n"
      "            <RunwayDesignatorFP>RIGHT</RunwayDesignatorFP>\r\n"
      "        </DepartureDetails>\r\n";
  std::string expected = kRunway07REfbPln;
  // erase throws std::out_of_range when details is not found, so an expected plan whose runway
  // block was changed cannot slip through uncut.
  expected.erase(expected.find(details), details.size());
  EXPECT_EQ(pln, expected);
}

// With MSFS 2020's fix table, a fix found there is written as the EFB saves a facility:
// type and ICAO block of region and ident, no id, no position, no airway, no airport even
// for a terminal fix; one not found stays a user waypoint.
TEST_F(EfbConvertTest, AFixFoundIsAFacility) {
  // ALPHA and BRAVO are given the plan's own positions, so both match, while CHARLIE is left out
  // of the table to stay a user waypoint. BRAVO carries the airport EDDN to show that it does not
  // reach the plan.
  files.fixes = FixRows{fsx_plan_test::TestFix("ALPHA", "ED", FixKind::Vor, 50.251667, 9.115),
                        fsx_plan_test::TestFix("BRAVO", "ED", FixKind::Waypoint, 49.5, 10.75, "EDDN")};
  const std::string pln = Convert(kRoutePlan, kRouteFile);
  // One unbroken text spans both facilities and the start of CHARLIE. It is found only if the
  // three follow each other in the plan's order with nothing in between, so an added id, position,
  // airway or airport in a facility fails the test.
  EXPECT_NE(pln.find("        <ATCWaypoint>\r\n"
                     "            <ATCWaypointType>VOR</ATCWaypointType>\r\n"
                     "            <ICAO>\r\n"
                     "                <ICAORegion>ED</ICAORegion>\r\n"
                     "                <ICAOIdent>ALPHA</ICAOIdent>\r\n"
                     "            </ICAO>\r\n"
                     "        </ATCWaypoint>\r\n"
                     "        <ATCWaypoint>\r\n"
                     "            <ATCWaypointType>Intersection</ATCWaypointType>\r\n"
                     "            <ICAO>\r\n"
                     "                <ICAORegion>ED</ICAORegion>\r\n"
                     "                <ICAOIdent>BRAVO</ICAOIdent>\r\n"
                     "            </ICAO>\r\n"
                     "        </ATCWaypoint>\r\n"
                     "        <ATCWaypoint id=\"CHARLIE\">\r\n"
                     "            <ATCWaypointType>User</ATCWaypointType>\r\n"),
            std::string::npos)
      << pln;
}

// A runway is a number with an optional side letter in either case: 09l gives 9 and LEFT. 36 has
// no side, so the closing tag must follow its number directly. H1 and 0 name no runway, and then
// the block is left out as a whole rather than written empty.
TEST_F(EfbConvertTest, DepartureDetailsOnlyForARunway) {
  const struct {
    const char* position;
    const char* details;  // nullptr: none
  } cases[] = {
      {"25C",
       "<RunwayNumberFP>25</RunwayNumberFP>\r\n            <RunwayDesignatorFP>CENTER</RunwayDesignatorFP>\r\n"
       "        </DepartureDetails>"},
      {"09l", "<RunwayNumberFP>9</RunwayNumberFP>\r\n            <RunwayDesignatorFP>LEFT</RunwayDesignatorFP>\r\n"},
      {"36", "<RunwayNumberFP>36</RunwayNumberFP>\r\n        </DepartureDetails>"},
      {"", nullptr},
      {"H1", nullptr},
      {"0", nullptr},
  };
  for (const auto& c : cases) {
    // The head alone, without kFltplanRoute, is enough for a plan to convert.
    Convert(kFltplan, PlanHead("LXAA", "LXBB", c.position));
    // The prefix ties the fragment to the opening tag, so the runway number must be the first
    // element of the block.
    if (c.details)
      EXPECT_TRUE(PlnHas(std::string("<DepartureDetails>\r\n            ") + c.details)) << c.position;
    else
      EXPECT_FALSE(PlnHas("DepartureDetails")) << c.position;
  }
}

// The plan holds no airport position, so no table is asked: any code converts.
TEST_F(EfbConvertTest, NeedsNoAirportTable) {
  // The U with an umlaut, two bytes in UTF-8, comes out as a plain U in the ID, the title and the
  // description alike. The file gives no cruise altitude, so AppVersion must follow FPType at
  // once, with no CruisingAlt between them.
  Convert(kRoutePlan, "[RTE]\nORIGIN_AIRPORT=ZZZZ\nDEST_AIRPORT=Y\xC3\x9C\n");
  EXPECT_TRUE(
      PlnHas("<DepartureID>ZZZZ</DepartureID>\r\n        <DestinationID>YU</DestinationID>\r\n"
             "        <Title>ZZZZ - YU</Title>\r\n        <Descr>Flight from ZZZZ to YU</Descr>\r\n"
             "        <FPType>IFR</FPType>\r\n        <AppVersion>"));
}

// Whether the file is no text, a coordinate is no number or a longitude is missing, the error is
// of the kind BadInput. The conversion only returns lines, so once it throws the caller has
// nothing to write.
TEST_F(EfbConvertTest, FailuresWriteNothing) {
  const struct {
    const char* path;
    // A std::string built with an explicit length carries the NUL byte of the first case; a plain
    // C string would end before it.
    std::string text;
    std::string message;
  } cases[] = {
      {kFltplan, std::string("LXAA\0", 5), "LXAALXBB.fltplan is not an iFly flight plan: it is not a text file"},
      {kFltplan, PlanHead() + "x,x,BAD,x, 50.2x1667   9.115000,\r\n",
       "'50.2x1667' is not a valid floating point value"},
      {kRoutePlan, "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n[RTE.1]\nName=A\nLatitude=1\n",
       "LXAALXBB.route is not an iFly flight plan: the longitude of its waypoint \"A\" ([RTE.1]) is \"\", not a "
       "number of degrees"},
  };
  for (const auto& c : cases) {
    try {
      Convert(c.path, c.text);
      // The checks of message and kind run only in the handler, so a plan that converts after all
      // must be reported here.
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.message);
      EXPECT_EQ(e.Kind(), ErrorKind::BadInput) << c.message;
    }
  }
}

}  // namespace
}  // namespace korvalin
