/*
 * Checks the text of the FSX flight plan made from an iFly plan, and the errors for plans that
 * cannot be converted. The tests build a plan from PlanHead, with or without fix lines, run it
 * through the fixture's Converter and then look at Pln(), Report() or the caught Error. A test
 * that needs other scenery changes the converter's fixes, names or airports before it calls
 * Convert. Fragments searched for often include line breaks and indentation, so that a match also
 * proves which elements are neighbours.
 */
#include "conversion/fsx_flight_plan.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "conversion/fsx_flight_plan_fixture.h"

namespace korvalin {
namespace {

using namespace fsx_plan_test;

// Spelled out up to the departure's waypoint; the fixes and the destination come from a fixture
// constant that the expected MSFS document ends with too. The quotes in positions stand unescaped,
// unlike those in names and idents.
const std::string kRoutePln =
    std::string(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\r\n"
        "    <Descr>AceXML Document</Descr>\r\n"
        "    <FlightPlan.FlightPlan>\r\n"
        "        <Title>LXAA to LXBB</Title>\r\n"
        "        <FPType>IFR</FPType>\r\n"
        "        <RouteType>HighAlt</RouteType>\r\n"
        "        <CruisingAlt>28000</CruisingAlt>\r\n"
        "        <DepartureID>LXAA</DepartureID>\r\n"
        "        <DepartureLLA>N50\xC2\xB0 2' 0.00\",E8\xC2\xB0 34' 14.00\",+000364.17</DepartureLLA>\r\n"
        "        <DestinationID>LXBB</DestinationID>\r\n"
        "        <DestinationLLA>N48\xC2\xB0 21' 14.00\",E11\xC2\xB0 47' 10.00\",+001486.22</DestinationLLA>\r\n"
        "        <Descr>LXAA, LXBB</Descr>\r\n"
        "        <DeparturePosition>25C</DeparturePosition>\r\n"
        "        <DepartureName>Alpha Regional</DepartureName>\r\n"
        "        <DestinationName>Bravo International</DestinationName>\r\n"
        "        <AppVersion>\r\n"
        "            <AppVersionMajor>10</AppVersionMajor>\r\n"
        "            <AppVersionBuild>61472</AppVersionBuild>\r\n"
        "        </AppVersion>\r\n"
        "        <ATCWaypoint id=\"LXAA\">\r\n"
        "            <ATCWaypointType>Airport</ATCWaypointType>\r\n"
        "            <WorldPosition>N50\xC2\xB0 2' 0.00\",E8\xC2\xB0 34' 14.00\",+000364.17</WorldPosition>\r\n"
        "            <ICAO>\r\n"
        "                <ICAOIdent>LXAA</ICAOIdent>\r\n"
        "            </ICAO>\r\n"
        "        </ATCWaypoint>\r\n") +
    kFixesToDestinationXml;

// Google Test builds a new fixture object for every test, so a test may change the converter's
// tables without putting them back.
class FsxConvertTest : public testing::Test {
 protected:
  bool PlnHas(const std::string& text) const { return converter.Pln().find(text) != std::string::npos; }
  // The message of the conversion's error.
  std::string Failure(const std::string& plan) {
    try {
      converter.Convert(plan);
    } catch (const Error& e) {
      // Not reset between calls: after a plan that converts without an error it still holds the
      // kind of an earlier failure, so it means something only together with the returned message.
      failedKind = e.Kind();
      return e.what();
    }
    // Equals none of the expected messages, so a conversion that succeeds by mistake fails the
    // comparison.
    return "no error";
  }
  Converter converter;
  ErrorKind failedKind = ErrorKind::BadUsage;
};

TEST_F(FsxConvertTest, RouteComesOutByteForByte) {
  converter.Convert(PlanHead() + kRoute);
  EXPECT_EQ(converter.Pln(), kRoutePln);
}

TEST_F(FsxConvertTest, CruiseAltitudeIsRepeatedAndChoosesTheRouteType) {
  // HighAlt begins at 18000 feet: 17999 is still low. The odd spellings show that the number is
  // parsed for the choice while its text is copied: "018000" chooses HighAlt and keeps its zero, "
  // 9000" keeps its blank.
  struct {
    const char* cruise;
    const char* routeType;
  } cases[] = {{"17999", "LowAlt"},   {"18000", "HighAlt"}, {"-500", "LowAlt"},
               {"018000", "HighAlt"}, {" 9000", "LowAlt"},  {"+41000", "HighAlt"}};
  for (const auto& c : cases) {
    converter.Convert(PlanHead("LXAA", "LXBB", "25C", c.cruise));
    EXPECT_TRUE(PlnHas("<RouteType>" + std::string(c.routeType) + "</RouteType>\r\n        <CruisingAlt>" + c.cruise +
                       "</CruisingAlt>\r\n"))
        << c.cruise;
  }
}

TEST_F(FsxConvertTest, DeparturePositionOnlyWhenTheLineHasOne) {
  // With an empty third line DepartureName must follow Descr directly. A filled one is copied with
  // its blanks, as " 25C  " shows, whereas the MSFS plan reduces it to a runway name.
  converter.Convert(PlanHead("LXAA", "LXBB", ""));
  EXPECT_TRUE(PlnHas("<Descr>LXAA, LXBB</Descr>\r\n        <DepartureName>"));
  EXPECT_FALSE(PlnHas("DeparturePosition"));
  converter.Convert(PlanHead("LXAA", "LXBB", " 25C  "));
  EXPECT_TRUE(PlnHas("<DeparturePosition> 25C  </DeparturePosition>"));
}

// Sixteen lines are a plan of the two airports alone.
TEST_F(FsxConvertTest, AirportsBelowTheSeaAndNoFixesBetween) {
  // EHAM lies at -000011.00: the sign comes first and the whole feet are padded to six digits. The
  // second check joins the end of the departure to the start of the destination, so nothing can
  // stand between them.
  converter.Convert(PlanHead("EHAM", "LXBB"));
  EXPECT_TRUE(PlnHas("<DepartureLLA>N52\xC2\xB0 18' 28.80\",E4\xC2\xB0 45' 49.80\",-000011.00</DepartureLLA>"));
  EXPECT_TRUE(
      PlnHas("<ICAOIdent>EHAM</ICAOIdent>\r\n"
             "            </ICAO>\r\n"
             "        </ATCWaypoint>\r\n"
             "        <ATCWaypoint id=\"LXBB\">"));
}

// Each fix as the simulator saves one of its kind: type, the simulator's position, the
// airway, and the ICAO block of region, ident and a terminal fix's airport; a fix the
// data does not hold is a user waypoint at the plan's position, on no airway.
TEST_F(FsxConvertTest, EachFixIsWrittenAsItsKind) {
  const std::string route = "UL610,2,BUB,0, 50.900000   4.500000,0,\r\n";
  // The table's latitude differs from the plan's by 0.001 degrees, which is 3.6 seconds: 50.901
  // becomes 54' 3.60" and 50.9 becomes 54' 0.00". The fix still matches at that distance, and the
  // seconds tell whose position was written.
  const std::string vorAt = "<WorldPosition>N50\xC2\xB0 54' 3.60\",E4\xC2\xB0 30' 0.00\",+000000.00</WorldPosition>";
  const std::string planAt = "<WorldPosition>N50\xC2\xB0 54' 0.00\",E4\xC2\xB0 30' 0.00\",+000000.00</WorldPosition>";
  const struct {
    const char* what;
    std::optional<FixRows> fixes;
    // Expected one directly after the other, without indentation. This proves absences too: for a
    // user waypoint ICAO follows the position, so there is no airway, and ICAOIdent follows ICAO,
    // so there is no region.
    std::vector<std::string> lines;
  } cases[] = {
      {"a VOR",
       FixRows{TestFix("BUB", "EB", FixKind::Vor, 50.901, 4.5)},
       {"<ATCWaypoint id=\"BUB\">", "<ATCWaypointType>VOR</ATCWaypointType>", vorAt, "<ATCAirway>UL610</ATCAirway>",
        "<ICAO>", "<ICAORegion>EB</ICAORegion>", "<ICAOIdent>BUB</ICAOIdent>", "</ICAO>", "</ATCWaypoint>"}},
      {"an NDB",
       FixRows{TestFix("BUB", "EB", FixKind::Ndb, 50.901, 4.5)},
       {"<ATCWaypointType>NDB</ATCWaypointType>", vorAt, "<ATCAirway>UL610</ATCAirway>", "<ICAO>",
        "<ICAORegion>EB</ICAORegion>", "<ICAOIdent>BUB</ICAOIdent>", "</ICAO>"}},
      {"a terminal fix",
       FixRows{TestFix("BUB", "EB", FixKind::Waypoint, 50.901, 4.5, "EBBR")},
       {"<ATCWaypointType>Intersection</ATCWaypointType>", vorAt, "<ATCAirway>UL610</ATCAirway>", "<ICAO>",
        "<ICAORegion>EB</ICAORegion>", "<ICAOIdent>BUB</ICAOIdent>", "<ICAOAirport>EBBR</ICAOAirport>", "</ICAO>"}},
      {"not in the data",
       FixRows{TestFix("BUB", "LF", FixKind::Vor, 47.0, 4.5)},
       {"<ATCWaypoint id=\"BUB\">", "<ATCWaypointType>User</ATCWaypointType>", planAt, "<ICAO>",
        "<ICAOIdent>BUB</ICAOIdent>", "</ICAO>", "</ATCWaypoint>"}},
      {"no fix table",
       std::nullopt,
       {"<ATCWaypoint id=\"BUB\">", "<ATCWaypointType>User</ATCWaypointType>", planAt, "<ICAO>",
        "<ICAOIdent>BUB</ICAOIdent>", "</ICAO>", "</ATCWaypoint>"}},
  };
  for (const auto& c : cases) {
    // Replaces the whole table for each case. An empty optional stands for no table at all, while
    // the LF row is a table whose BUB lies almost four degrees south of the plan's; both must end
    // in the same user waypoint.
    converter.fixes = c.fixes;
    converter.Convert(PlanHead() + route);
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\r\n";
    std::string written;
    // Strips the indentation and drops blank lines, so the expected lines need not know their
    // depth. The npos check is needed because substr would throw for a line without text.
    for (const std::string& line : SplitLines(converter.Pln())) {
      const size_t text = line.find_first_not_of(' ');
      if (text != std::string::npos) written += line.substr(text) + "\r\n";
    }
    EXPECT_NE(written.find(expected), std::string::npos) << c.what << "\n" << converter.Pln();
  }
}

// The report counts the fixes found and names those written as user waypoints.
TEST_F(FsxConvertTest, TheReportTellsWhichFixesWereFound) {
  // ALPHA has a row at the plan's position, BRAVO's row lies too far from its place in the plan,
  // and CHARLIE has no row: three fixes, one found and two user waypoints, each for its own
  // reason.
  converter.fixes = FixRows{TestFix("ALPHA", "ED", FixKind::Waypoint, 50.251667, 9.115),
                            TestFix("BRAVO", "ED", FixKind::Waypoint, 47.3, 10.75)};
  converter.Convert(PlanHead() + kRoute);
  const FixReport& fixes = converter.Report().fixes;
  EXPECT_TRUE(fixes.table);
  EXPECT_EQ(fixes.fixes, 3u);
  EXPECT_EQ(fixes.found, 1u);
  ASSERT_EQ(fixes.userWaypoints.size(), 2u);
  EXPECT_EQ(fixes.userWaypoints[0].ident, "BRAVO");
  EXPECT_EQ(fixes.userWaypoints[0].why, FixMiss::TooFar);
  EXPECT_EQ(fixes.userWaypoints[1].ident, "CHARLIE");
  EXPECT_EQ(fixes.userWaypoints[1].why, FixMiss::NotInData);
  // CHARLIE, the last fix, lies far south of LXBB.
  ASSERT_EQ(converter.Report().farAirports.size(), 1u);
  EXPECT_EQ(converter.Report().farAirports[0].code, "LXBB");
}

// Names come from the scenery in Windows-1252; idents and airways from the plan.
TEST_F(FsxConvertTest, TextsAreEscapedAndUtf8) {
  // Matched, so that it keeps its airway.
  converter.fixes->push_back(TestFix("Q&\"R\"", "ED", FixKind::Waypoint, 50.0, 10.0));
  converter.Convert(PlanHead("LSZH", "LXBB", "R&D") + "A<1>,2,Q&\"R\",0, 50.000000  10.000000,\r\n" +
                    "DIRECT,3,\xC4ON,0, 50.000000  10.000000,\r\n");
  // The euro sign sits at 0x80 in Windows-1252, where Latin-1 has a control character, so taking
  // the names for Latin-1 would fail here.
  EXPECT_TRUE(
      PlnHas("<DepartureName>Z\xC3\xBCrich &amp; &lt;Kloten&gt; &quot;Intl&quot; \xE2\x82\xAC</DepartureName>"));
  EXPECT_TRUE(PlnHas("<DeparturePosition>R&amp;D</DeparturePosition>"));
  EXPECT_TRUE(PlnHas("<ATCWaypoint id=\"Q&amp;&quot;R&quot;\">"));
  EXPECT_TRUE(PlnHas("<ATCAirway>A&lt;1&gt;</ATCAirway>"));
  EXPECT_TRUE(PlnHas("<ICAOIdent>Q&amp;&quot;R&quot;</ICAOIdent>"));
  EXPECT_TRUE(PlnHas("<ATCWaypoint id=\"\xC3\x84ON\">"));
}

// A table kept in UTF-8 gives names that the document carries as they are, or "Zürich"
// would reach the simulator encoded twice; the plan's own texts are Windows-1252 whatever
// the table.
TEST_F(FsxConvertTest, NamesOfATableKeptInUtf8AreWrittenAsTheyAre) {
  converter.names = TableText::Utf8;
  // Row 3 must be LSZH, the departure converted below, so this index depends on the order of the
  // fixture's airports.
  converter.airports[3].row.name = "Z\xC3\xBCrich & <Kloten> \xE2\x82\xAC";
  converter.Convert(PlanHead("LSZH", "LXBB") + "DIRECT,3,\xC4ON,0, 50.000000  10.000000,\r\n");
  EXPECT_TRUE(PlnHas("<DepartureName>Z\xC3\xBCrich &amp; &lt;Kloten&gt; \xE2\x82\xAC</DepartureName>"));
  EXPECT_TRUE(PlnHas("<DestinationName>Bravo International</DestinationName>"));
  EXPECT_TRUE(PlnHas("<ATCWaypoint id=\"\xC3\x84ON\">"));
}

TEST_F(FsxConvertTest, FailuresAreThoseOfTheFs9PlanAndWriteNothing) {
  const std::string notInDatabase =
      "\" is not in the airports' database. Please, rebuild the database or check the code.";
  // Covers too few lines, a cruise altitude that is no whole number, unknown airports, a code with
  // a trailing blank, bad coordinates and a latitude just past 90. SHORT ends before its
  // coordinates, so it is the empty text that fails to parse.
  struct {
    std::string plan;
    std::string message;
    ErrorKind kind;
  } cases[] = {
      {"", "LXAALXBB.fltplan is not an iFly flight plan: it has 0 lines, a plan has at least 4", ErrorKind::BadInput},
      {"LXAA,\r\nLXBB,\r\n25C,\r\n",
       "LXAALXBB.fltplan is not an iFly flight plan: it has 3 lines, a plan has at least 4", ErrorKind::BadInput},
      {PlanHead("LXAA", "LXBB", "25C", "FL280"),
       "LXAALXBB.fltplan is not an iFly flight plan: its cruise altitude (line 4) is \"FL280\", not a number of feet",
       ErrorKind::BadInput},
      {PlanHead("LXAA", "LXBB", "25C", "28000.5"),
       "LXAALXBB.fltplan is not an iFly flight plan: its cruise altitude (line 4) is \"28000.5\", not a number of feet",
       ErrorKind::BadInput},
      {PlanHead("LXAA", "LXBB", "25C", ""),
       "LXAALXBB.fltplan is not an iFly flight plan: its cruise altitude (line 4) is \"\", not a number of feet",
       ErrorKind::BadInput},
      {PlanHead("ZZZZ", "LXBB"), "The departure airport \"ZZZZ" + notInDatabase, ErrorKind::NotFound},
      {PlanHead("LXAA", "ZZZZ"), "The destination airport \"ZZZZ" + notInDatabase, ErrorKind::NotFound},
      {PlanHead("LXAA ", "LXBB"),
       "LXAALXBB.fltplan is not an iFly flight plan: its departure airport code \"LXAA \" is not an airport code, "
       "which is 1 to 8 letters and digits",
       ErrorKind::BadInput},
      {PlanHead() + kRoute + "x,x,BAD,x, 50.2x1667   9.115000,\r\n", "'50.2x1667' is not a valid floating point value",
       ErrorKind::BadInput},
      {PlanHead() + "x,x,SHORT,x\r\n", "'' is not a valid floating point value", ErrorKind::BadInput},
      {PlanHead() + kRoute + "x,x,POLE,x, 90.000001   9.115000,\r\n",
       "The position of the waypoint \"POLE\" (90.000001, 9.115000) is out of range. Please, check the flight plan.",
       ErrorKind::BadInput},
  };
  for (const auto& c : cases) {
    // Failure must run first, as it sets the failedKind compared next.
    EXPECT_EQ(Failure(c.plan), c.message);
    EXPECT_EQ(failedKind, c.kind) << c.message;
  }
}

}  // namespace
}  // namespace korvalin
