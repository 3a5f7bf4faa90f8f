/*
 * Checks the Flight Simulator 2020 plan made from both kinds of iFly plan, a .fltplan and a
 * .route. The fixture's Convert puts the plan's text into the test's file system, runs the
 * conversion on that path and joins the returned lines into one string, which the tests compare
 * whole or search for fragments. The path's extension selects the reader, so kFltplan and
 * kRoutePlan must go with text of their own kind.
 */
#include "conversion/msfs_flight_plan.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "conversion/plan_fixture.h"

namespace korvalin {
namespace {

using namespace plan_test;

// As the simulator saves a plan: a byte-order mark, CR LF, an empty line after the
// declaration; the departure with its runway, its leading zero gone.
const std::string kRunway07RPln =
    std::string(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\r\n"
        "    <Descr>AceXML Document</Descr>\r\n"
        "    <FlightPlan.FlightPlan>\r\n"
        "        <Title>Alpha Regional to Bravo International</Title>\r\n"
        "        <FPType>IFR</FPType>\r\n"
        "        <RouteType>HighAlt</RouteType>\r\n"
        "        <CruisingAlt>28000.000</CruisingAlt>\r\n"
        "        <DepartureID>LXAA</DepartureID>\r\n"
        "        <DepartureLLA>N50\xC2\xB0 2' 0.00\",E8\xC2\xB0 34' 14.00\",+000364.17</DepartureLLA>\r\n"
        "        <DestinationID>LXBB</DestinationID>\r\n"
        "        <DestinationLLA>N48\xC2\xB0 21' 14.00\",E11\xC2\xB0 47' 10.00\",+001486.22</DestinationLLA>\r\n"
        "        <Descr>Alpha Regional to Bravo International</Descr>\r\n"
        "        <DeparturePosition>7R</DeparturePosition>\r\n"
        "        <DepartureName>Alpha Regional</DepartureName>\r\n"
        "        <DestinationName>Bravo International</DestinationName>\r\n"
        "        <AppVersion>\r\n"
        "            <AppVersionMajor>11</AppVersionMajor>\r\n"
        "            <AppVersionBuild>282174</AppVersionBuild>\r\n"
        "        </AppVersion>\r\n"
        "        <ATCWaypoint id=\"LXAA\">\r\n"
        "            <ATCWaypointType>Airport</ATCWaypointType>\r\n"
        "            <WorldPosition>N50\xC2\xB0 2' 0.00\",E8\xC2\xB0 34' 14.00\",+000364.17</WorldPosition>\r\n"
        "            <RunwayNumberFP>7</RunwayNumberFP>\r\n"
        "            <RunwayDesignatorFP>RIGHT</RunwayDesignatorFP>\r\n"
        "            <ICAO>\r\n"
        "                <ICAOIdent>LXAA</ICAOIdent>\r\n"
        "            </ICAO>\r\n"
        "        </ATCWaypoint>\r\n") +
    fsx_plan_test::kFixesToDestinationXml;

// Removes the first occurrence of each given line and passes over one that is not there. The lines
// must come with their indentation and CR LF, or remains would be left in the text.
std::string Without(std::string text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const size_t at = text.find(line);
    if (at != std::string::npos) text.erase(at, line.size());
  }
  return text;
}

class MsfsConvertTest : public testing::Test {
 protected:
  std::string Convert(const std::string& path, const std::string& text) {
    files.fs.AddFile(path, text);
    return JoinLines(ConvertMsfsFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), path).lines);
  }
  PlanFiles files;
};

TEST_F(MsfsConvertTest, FltplanComesOutByteForByte) {
  // "07R" is read as number 7 and designator RIGHT: the waypoint gets both, and DeparturePosition
  // the number with the designator's first letter, 7R.
  EXPECT_EQ(Convert(kFltplan, PlanHead("LXAA", "LXBB", "07R") + kFltplanRoute), kRunway07RPln);
}

// A .route names no runway: the same plan without it.
TEST_F(MsfsConvertTest, RouteComesOutAsTheSamePlanWithoutARunway) {
  EXPECT_EQ(Convert(kRoutePlan, kRouteFile),
            Without(kRunway07RPln, {"        <DeparturePosition>7R</DeparturePosition>\r\n",
                                    "            <RunwayNumberFP>7</RunwayNumberFP>\r\n",
                                    "            <RunwayDesignatorFP>RIGHT</RunwayDesignatorFP>\r\n"}));
}

TEST_F(MsfsConvertTest, OnlyARunwayIsADeparturePosition) {
  // A position that is no runway is left out and the conversion goes on. " 09L " loses its blanks
  // and its zero, "9" has no designator to take a letter from, and 37 lies past 36, the highest
  // runway number.
  const struct {
    const char* position;
    const char* written;  // nullptr: none
  } cases[] = {{"25C", "25C"}, {"9", "9"}, {" 09L ", "9L"}, {"", nullptr}, {"GATE 5", nullptr}, {"37", nullptr}};
  for (const auto& c : cases) {
    const std::string pln = Convert(kFltplan, PlanHead("LXAA", "LXBB", c.position));
    if (c.written)
      EXPECT_NE(pln.find("<DeparturePosition>" + std::string(c.written) + "</DeparturePosition>"), std::string::npos)
          << c.position;
    else
      EXPECT_EQ(pln.find("DeparturePosition"), std::string::npos) << c.position;
  }
}

// The simulator refuses a plan with a letter beyond ASCII. The .fltplan's texts are
// Windows-1252, the table's names and this .route's texts UTF-8.
TEST_F(MsfsConvertTest, EveryTextIsPlainAscii) {
  // Only a fix found in the simulator's data keeps its airway: ALPHA, not AON.
  std::string pln = Convert(kFltplan, PlanHead("LSZH", "RJTT") + "A&1,2,\xC4ON,0, 50.000000  10.000000,\r\n" +
                                          "A&1,2,ALPHA,0, 50.251667   9.115000,\r\n");
  // RJTT's name has nothing left in ASCII, so the title takes the code while DestinationName stays
  // empty. The ampersand of "A&1" is dropped, not escaped. The departure name is searched up to
  // the next tag, so nothing may follow Kloten.
  for (const char* text : {"<Title>Zurich  &lt;Kloten&gt; to RJTT</Title>", "<DepartureName>Zurich  &lt;Kloten&gt;<",
                           "<DestinationName></DestinationName>", "<ATCWaypoint id=\"AON\">",
                           "<ATCAirway>A1</ATCAirway>", "<ICAOIdent>AON</ICAOIdent>"})
    EXPECT_NE(pln.find(text), std::string::npos) << text;
  // The first fix's name leaves nothing in ASCII and becomes WP1 after its place in the route. The
  // literals are broken before the digit 1, which would otherwise be read as part of the hex
  // escape.
  pln = Convert(kRoutePlan,
                "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n[RTE.1]\nName=\xE6\x9D\xB1\nRouteName=\xC3\x9C"
                "1\nLatitude=1\nLongitude=2\n[RTE.2]\nName=G\xC3\x96K\nLatitude=1\nLongitude=2\n"
                "[RTE.3]\nName=ALPHA\nRouteName=\xC3\x9C"
                "1\nLatitude=50.251667\nLongitude=9.115\n");
  for (const char* text : {"<ATCWaypoint id=\"WP1\">", "<ICAOIdent>WP1</ICAOIdent>", "<ATCAirway>U1</ATCAirway>",
                           "<ATCWaypoint id=\"GOK\">"})
    EXPECT_NE(pln.find(text), std::string::npos) << text;
  // Past the byte-order mark, only the positions' degree signs, as the simulator writes them.
  std::string rest = pln.substr(3);
  // A degree sign is two bytes, both beyond ASCII, and is cut out whole, so a high byte that
  // remains comes from something else.
  for (size_t at = rest.find("\xC2\xB0"); at != std::string::npos; at = rest.find("\xC2\xB0")) rest.erase(at, 2);
  // Unsigned, since a plain char may be signed and a byte such as 0xC3 would then be negative and
  // pass.
  for (unsigned char c : rest) EXPECT_LT(c, 0x80);
}

TEST_F(MsfsConvertTest, CruiseAltitude) {
  const struct {
    const char* cruise;  // CRZ_ALT; nullptr: no key at all
    // Runs from RouteType into what follows, so a CruisingAlt left out shows as DepartureID coming
    // next. The altitude is written from the parsed number: "+41000" loses its sign and gains
    // three decimals, whereas the FSX plan copies the text.
    const char* lines;
  } cases[] = {
      {"9000", "<RouteType>LowAlt</RouteType>\r\n        <CruisingAlt>9000.000</CruisingAlt>\r\n"},
      {"+41000", "<RouteType>HighAlt</RouteType>\r\n        <CruisingAlt>41000.000</CruisingAlt>\r\n"},
      // None given: left out, and the low airways.
      {"", "<RouteType>LowAlt</RouteType>\r\n        <DepartureID>"},
      {nullptr, "<RouteType>LowAlt</RouteType>\r\n        <DepartureID>"},
  };
  for (const auto& c : cases) {
    std::string route = "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n";
    if (c.cruise) route += "[CDU]\nCRZ_ALT=" + std::string(c.cruise) + "\n";
    EXPECT_NE(Convert(kRoutePlan, route).find(c.lines), std::string::npos) << (c.cruise ? c.cruise : "no key");
  }
}

// The airports are looked up before any fix is read, as for FS9 and FSX; nothing is
// written on a failure.
TEST_F(MsfsConvertTest, FailuresWriteNothing) {
  const std::string notInDatabase =
      "\" is not in the airports' database. Please, rebuild the database or check the code.";
  // The second case has two errors, an unknown airport and a latitude past 90, and must report the
  // airport. The third keeps the bad fix but has known airports, and so gets the message about the
  // position.
  const struct {
    const char* path;
    std::string text;
    std::string message;
  } cases[] = {
      {kFltplan, "LXAA,\r\n", "LXAALXBB.fltplan is not an iFly flight plan: it has 1 line, a plan has at least 4"},
      {kFltplan, PlanHead("ZZZZ", "LXBB") + "x,x,POLE,x, 90.000001   9.115000,\r\n",
       "The departure airport \"ZZZZ" + notInDatabase},
      {kFltplan, PlanHead() + "x,x,POLE,x, 90.000001   9.115000,\r\n",
       "The position of the waypoint \"POLE\" (90.000001, 9.115000) is out of range. Please, check the flight plan."},
      {kRoutePlan, "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=ZZZZ\n", "The destination airport \"ZZZZ" + notInDatabase},
      {kRoutePlan, "[RTE]\nORIGIN_AIRPORT=LXAA\n",
       "LXAALXBB.route is not an iFly flight plan: it names no destination airport (DEST_AIRPORT)"},
  };
  for (const auto& c : cases) {
    try {
      Convert(c.path, c.text);
      // Reached only when nothing was thrown; without it a plan that converts by mistake would
      // pass unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace korvalin
