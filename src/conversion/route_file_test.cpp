/*
 * Pins down how the bytes of a .route become a Plan, which inputs are refused and with what
 * message, and how a file's extension picks its reader. Most tests hand text straight to
 * ParseRoute, so no file has to exist; only the last one goes through ReadPlanFile and an
 * in-memory file system. Tables of cases run in loops, each case parsed on its own and labelled
 * with its input, so a failure shows which text caused it. ExpectFixes does the comparison of fix
 * lists for the tests that look at order, names and positions.
 */
#include "conversion/route_file.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "conversion/plan_file.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// Only a label for messages here, as ParseRoute gets its bytes directly. The refusal test expects
// just the last part, LXAALXBB.route, so the folders must not show up in a message.
const char kRoutePath[] = "C:\\MSFS\\iFlyData\\navdata\\FLTPLAN\\LXAALXBB.route";

// A route as the 737 MAX's computer saves it, but with its entries out of order and the
// two airports listed as its first and last entries.
const char kRoute[] =
    "[RTE]\r\n"
    "ORIGIN_AIRPORT=LXAA\r\n"
    "DEST_AIRPORT=LXBB\r\n"
    "\r\n"
    "[RTE.0]\r\n"
    "RouteName=\r\n"
    "Name=LXAA\r\n"
    "Latitude=50.033333\r\n"
    "Longitude=8.570556\r\n"
    "\r\n"
    "[RTE.2]\r\n"
    "RouteName=UL610\r\n"
    "Name=BRAVO\r\n"
    "Latitude=49.5\r\n"
    "Longitude=10.75\r\n"
    "CrossThisPoint=0\r\n"
    "Heading=0\r\n"
    "Speed=0\r\n"
    "Altitude=0\r\n"
    "Frequency=\r\n"
    "FrequencyID=\r\n"
    "\r\n"
    "[RTE.1]\r\n"
    "RouteName=\r\n"
    "Name=ALPHA\r\n"
    "Latitude=50.251667\r\n"
    "Longitude=9.115\r\n"
    "\r\n"
    "[RTE.10]\r\n"
    "RouteName=DIRECT\r\n"
    "Name=CHARLIE\r\n"
    "Latitude=-33.946111\r\n"
    "Longitude=-0.461389\r\n"
    "\r\n"
    "[RTE.11]\r\n"
    "Name=LXBB\r\n"
    "Latitude=48.353889\r\n"
    "Longitude=11.786111\r\n"
    "\r\n"
    "[CDU]\r\n"
    "CRZ_ALT=28000\r\n"
    "COST_INDEX=\r\n";

// One expected waypoint. `airway` is what the plan should hold, not the raw RouteName: an entry
// with RouteName=DIRECT is expected with an empty airway.
struct Fix {
  const char* airway;
  const char* name;
  double lat, lon;
};

// Compares the whole list, in order. `what` tells the cases of a table apart, and the index after
// it names the fix that differs.
void ExpectFixes(const Plan& plan, const std::vector<Fix>& fixes, const std::string& what) {
  // A fatal check, because the loop below indexes plan.fixes by the expected count and would run
  // past the end of a shorter list. It leaves only this helper: the calling test goes on with its
  // next case.
  ASSERT_EQ(plan.fixes.size(), fixes.size()) << what;
  for (size_t i = 0; i < fixes.size(); ++i) {
    const PlanFix& f = plan.fixes[i];
    EXPECT_EQ(f.airway, fixes[i].airway) << what << " " << i;
    EXPECT_EQ(f.name, fixes[i].name) << what << " " << i;
    // Exact equality on doubles is intended: the expected literal and the text in the file are the
    // same decimal, such as 50.251667, so both must round to the same value. A parser that loses
    // the last bit fails here.
    EXPECT_EQ(f.position.lat, fixes[i].lat) << what << " " << i;
    EXPECT_EQ(f.position.lon, fixes[i].lon) << what << " " << i;
    EXPECT_EQ(f.positionError, "") << what << " " << i;
  }
}

// The sample lists its entries as 0, 2, 1, 10, 11. Sorted as numbers, 10 comes after 2; sorted as
// text it would come before it and CHARLIE would precede BRAVO. Entries 0 and 11 are the two
// airports and drop out, which leaves three fixes.
TEST(ParseRouteTest, FixesComeInTheOrderOfTheirNumbersWithoutTheAirports) {
  const Plan plan = ParseRoute(kRoute, kRoutePath);
  EXPECT_EQ(plan.departureCode, "LXAA");
  EXPECT_EQ(plan.destinationCode, "LXBB");
  EXPECT_EQ(plan.departureRunway, "");  // a .route names none
  EXPECT_EQ(plan.cruise, "28000");
  ExpectFixes(
      plan, {{"", "ALPHA", 50.251667, 9.115}, {"UL610", "BRAVO", 49.5, 10.75}, {"", "CHARLIE", -33.946111, -0.461389}},
      "sample");
}

TEST(ParseRouteTest, WhatTheFilesVaryIn) {
  // Starts with its own section header and ends with a line break, so a case can append it after
  // any complete line.
  const std::string fix = "[RTE.1]\nName=ALPHA\nLatitude=50\nLongitude=9\n";
  const struct {
    std::string text;
    const char* dep;
    const char* dest;
    const char* cruise;
    std::vector<Fix> fixes;
  } cases[] = {
      // The airports before any section, as the iFly sample has them.
      {"ORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n" + fix, "LXAA", "LXBB", "", {{"", "ALPHA", 50, 9}}},
      // Names of sections and keys in any case, blanks around them, LF or CR line ends, a BOM.
      {"\xEF\xBB\xBF [rte] \r dest_airport = LXBB \r Origin_Airport=LXAA\r[cdu]\rcrz_alt= 9000 \r[ Rte.1 ]\r"
       "NAME=ALPHA\rlatitude= 50 \rLONGITUDE=9\rroutename = Q1 \r",
       "LXAA",
       "LXBB",
       "9000",
       {{"Q1", "ALPHA", 50, 9}}},
      // The first of a key counts; the key in another section does not.
      {"[RTE]\nORIGIN_AIRPORT=LXAA\nORIGIN_AIRPORT=EHAM\nDEST_AIRPORT=LXBB\n[OTHER]\nDEST_AIRPORT=EHAM\n"
       "CRZ_ALT=1\n[RTE.1]\nName=ALPHA\nName=BRAVO\nLatitude=50\nLongitude=9\nLatitude=1\n",
       "LXAA",
       "LXBB",
       "",
       {{"", "ALPHA", 50, 9}}},
      // An entry without a name is no fix, even without a position; unknown sections and keys go.
      {"[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n[RTE.0]\nName=\nLatitude=x\n[RTE.5]\nHeading=3\n"
       "[SIDSTAR]\nSID=ABC1A\n[RTEX.1]\n[CDU]\nCRZ_ALT=\nCOST_INDEX=35\n" +
           fix,
       "LXAA",
       "LXBB",
       "",
       {{"", "ALPHA", 50, 9}}},
      // Leading zeros of a number; gaps between the numbers.
      {"[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n[RTE.0009999]\nName=LAST\nLatitude=1\nLongitude=2\n"
       "[RTE.007]\nName=FIRST\nLatitude=-90\nLongitude=180\n",
       "LXAA",
       "LXBB",
       "",
       {{"", "FIRST", -90, 180}, {"", "LAST", 1, 2}}},
      // An airport is left out only as the first or the last entry, and only the airport
      // of that end: a round trip keeps its turning point.
      {"[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXAA\n[RTE.1]\nName=lxaa\nLatitude=50\nLongitude=8\n"
       "[RTE.2]\nName=LXBB\nLatitude=48\nLongitude=11\n[RTE.3]\nName=LXAA\nLatitude=50\nLongitude=8\n",
       "LXAA",
       "LXAA",
       "",
       {{"", "LXBB", 48, 11}}},
      {"[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n[RTE.1]\nName=LXBB\nLatitude=48\nLongitude=11\n"
       "[RTE.2]\nName=LXAA\nLatitude=50\nLongitude=8\n",
       "LXAA",
       "LXBB",
       "",
       {{"", "LXBB", 48, 11}, {"", "LXAA", 50, 8}}},
      {"[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXAA\n[RTE.1]\nName=LXAA\nLatitude=50\nLongitude=8\n",
       "LXAA",
       "LXAA",
       "",
       {}},
  };
  // In the last case a single entry is both the first and the last one and matches both airports,
  // so the expected list is empty. The round trip spells its first entry "lxaa", so the airport
  // must be recognised whatever its case.
  for (const auto& c : cases) {
    const Plan plan = ParseRoute(c.text, kRoutePath);
    EXPECT_EQ(plan.departureCode, c.dep) << c.text;
    EXPECT_EQ(plan.destinationCode, c.dest) << c.text;
    EXPECT_EQ(plan.cruise, c.cruise) << c.text;
    ExpectFixes(plan, c.fixes, c.text);
  }
}

// ASCII alone counts as UTF-8. The bytes C3 84 form one UTF-8 character, while C4 followed by "O"
// is no valid sequence, and that one byte is enough to turn the whole plan to Windows-1252.
TEST(ParseRouteTest, TextThatIsNoUtf8IsWindowsText) {
  // Name comes last so that each check can append its value and the line end.
  const std::string head = "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n[RTE.1]\nLatitude=1\nLongitude=2\nName=";
  EXPECT_EQ(ParseRoute(head + "PLAIN\n", kRoutePath).text, PlanText::Utf8);
  EXPECT_EQ(ParseRoute(head + "\xC3\x84ON\n", kRoutePath).text, PlanText::Utf8);
  EXPECT_EQ(ParseRoute(head + "\xC4ON\n", kRoutePath).text, PlanText::Windows1252);
}

TEST(ParseRouteTest, WhatCannotBeARouteIsRefusedNamingTheFile) {
  const std::string airports = "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n";
  const std::string prefix = "LXAALXBB.route is not an iFly flight plan: ";
  // `text` is a std::string because the first case holds NUL bytes: its length of 32 is given
  // explicitly, as a plain literal would end after three bytes. `message` is one because a case
  // builds it: a value of 51 characters is quoted as its first 40 and "...".
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {std::string("MZ\x90\0\x03\0[RTE]\nORIGIN_AIRPORT=LXAA\n", 32), "it is not a text file"},
      {"", "it is empty"},
      {" \r\n\r\n", "it is empty"},
      // A .fltplan under the wrong name.
      {"LXAA,\r\nLXBB,\r\n25C,\r\n28000,\r\n", "it names no departure airport (ORIGIN_AIRPORT)"},
      {"[RTE]\nORIGIN_AIRPORT=\nDEST_AIRPORT=LXBB\n", "it names no departure airport (ORIGIN_AIRPORT)"},
      {"[RTE]\nORIGIN_AIRPORT=LXAA\n[CDU]\nDEST_AIRPORT=LXBB\n", "it names no destination airport (DEST_AIRPORT)"},
      {airports + "[RTE.1]\nName=ALPHA\nLatitude=50,25\nLongitude=9\n",
       "the latitude of its waypoint \"ALPHA\" ([RTE.1]) is \"50,25\", not a number of degrees"},
      {airports + "[RTE.1]\nName=ALPHA\nLatitude=50\n",
       "the longitude of its waypoint \"ALPHA\" ([RTE.1]) is \"\", not a number of degrees"},
      {airports + "[RTE.1]\nName=ALPHA\nLatitude=N50\nLongitude=9\n",
       "the latitude of its waypoint \"ALPHA\" ([RTE.1]) is \"N50\", not a number of degrees"},
      {airports + "[RTE.1]\nName=ALPHA\nLatitude=" + std::string(50, '7') + "x\nLongitude=9\n",
       "the latitude of its waypoint \"ALPHA\" ([RTE.1]) is \"" + std::string(40, '7') +
           "...\", not a number of degrees"},
      {airports + "[RTE.3]\nName=POLE\nLatitude=90.000001\nLongitude=9\n",
       "the position of its waypoint \"POLE\" ([RTE.3]) is out of range"},
      {airports + "[RTE.3]\nName=DATELINE\nLatitude=50\nLongitude=-180.5\n",
       "the position of its waypoint \"DATELINE\" ([RTE.3]) is out of range"},
      {airports + "[RTE.3]\nName=FAR\nLatitude=1e300\nLongitude=0\n",
       "the position of its waypoint \"FAR\" ([RTE.3]) is out of range"},
      {airports + "[RTE.10000]\nName=A\nLatitude=1\nLongitude=1\n",
       "its section [RTE.10000] numbers a waypoint beyond 9999"},
      {airports + "[RTE.99999999999999999999999]\n",
       "its section [RTE.99999999999999999999999] numbers a waypoint "
       "beyond 9999"},
      {airports + "[RTE.-1]\n", "its section [RTE.-1] is not numbered"},
      {airports + "[RTE.]\n", "its section [RTE.] is not numbered"},
      {airports + "[RTE.1a]\n", "its section [RTE.1a] is not numbered"},
      {airports + "[RTE.1]\nName=A\n[RTE.01]\nName=B\n", "its sections [RTE.1] and [RTE.01] both number waypoint 1"},
      {airports + "[RTE.2]\n[RTE.2]\n", "its sections [RTE.2] and [RTE.2] both number waypoint 2"},
      {airports + "[CDU]\nCRZ_ALT=FL280\n", "its cruise altitude (CRZ_ALT) is \"FL280\", not a number of feet"},
      {airports + "[CDU]\nCRZ_ALT=2147483648\n",
       "its cruise altitude (CRZ_ALT) is \"2147483648\", not a number of feet"},
  };
  for (const auto& c : cases) {
    try {
      ParseRoute(c.text, kRoutePath);
      // Reached only when nothing was thrown; without it an accepted bad file would pass silently.
      // It does not end the test, so the remaining cases still run.
      ADD_FAILURE() << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), prefix + c.message);
      EXPECT_EQ(e.Kind(), ErrorKind::BadInput) << c.message;
    }
  }
}

// The frequency is all a .route tells of a fix's kind: it must not make a VOR of an NDB
// or tell a kind where the value is none of the bands.
TEST(FrequencyHintTest, TheBandTellsTheKind) {
  // Both ends of each band belong to it, so the table has the limits and values just beyond them:
  // 117.95 is a VOR and 118.00 nothing, 1750 is an NDB and 1750.5 nothing. An absent key and an
  // empty value are different cases, hence the optional.
  const struct {
    std::optional<std::string> frequency;
    FixHint hint;
  } cases[] = {
      {std::nullopt, FixHint::None}, {"", FixHint::Waypoint},   {"108.00", FixHint::Vor},  {"114.3", FixHint::Vor},
      {"117.95", FixHint::Vor},      {"107.95", FixHint::None}, {"118.00", FixHint::None}, {"190", FixHint::Ndb},
      {"367.0", FixHint::Ndb},       {"1750", FixHint::Ndb},    {"189.9", FixHint::None},  {"1750.5", FixHint::None},
      {"0", FixHint::None},          {"114,30", FixHint::None}, {"VOR", FixHint::None},
  };
  for (const auto& c : cases) EXPECT_EQ(FrequencyHint(c.frequency), c.hint) << c.frequency.value_or("(no key)");
}

// Shows that the hint reaches the right fix through the whole parse: 114.60 lies in the VOR band,
// 385 in the NDB band, the third has an empty key and the fourth none. The second spells its key
// in capitals with blanks around the equals sign.
TEST(ParseRouteTest, EachFixKeepsWhatItsFrequencyTells) {
  const Plan plan = ParseRoute(
      "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n"
      "[RTE.1]\nName=BUB\nLatitude=50.9\nLongitude=4.5\nFrequency=114.60\n"
      "[RTE.2]\nName=CIV\nLatitude=50.5\nLongitude=4.4\nFREQUENCY = 385\n"
      "[RTE.3]\nName=AKABI\nLatitude=47.1\nLongitude=8.3\nFrequency=\n"
      "[RTE.4]\nName=DOBEN\nLatitude=47.2\nLongitude=8.4\n",
      kRoutePath);
  // Fatal, since the lines below index four fixes.
  ASSERT_EQ(plan.fixes.size(), 4u);
  EXPECT_EQ(plan.fixes[0].hint, FixHint::Vor);
  EXPECT_EQ(plan.fixes[1].hint, FixHint::Ndb);
  EXPECT_EQ(plan.fixes[2].hint, FixHint::Waypoint);
  EXPECT_EQ(plan.fixes[3].hint, FixHint::None);
}

// The reader is chosen by the extension, whatever its case; everything else is a .fltplan.
TEST(ReadPlanFileTest, TheExtensionChoosesTheReader) {
  MemoryFileSystem fs;
  fs.AddFolder("C:\\Plans");
  // The two texts name different departures, LXAA and EHAM, so the code that comes back tells
  // which reader ran. This route has no [RTE.n] section, and a plan without fixes is still
  // accepted.
  const std::string route = "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n";
  const std::string fltplan = "EHAM,\r\nLXBB,\r\n25C,\r\n28000,\r\n";
  // `text` refers to the two strings above instead of copying them, so they must outlive the
  // table.
  const struct {
    const char* path;
    const std::string& text;
    const char* departure;
  } cases[] = {
      {"C:\\Plans\\A.route", route, "LXAA"},       {"C:\\Plans\\B.ROUTE", route, "LXAA"},
      {"C:\\Plans\\C.Route", route, "LXAA"},       {"C:\\Plans\\D.fltplan", fltplan, "EHAM"},
      {"C:\\Plans\\E.route.txt", fltplan, "EHAM"}, {"C:\\Plans\\route", fltplan, "EHAM"},
  };
  for (const auto& c : cases) {
    fs.AddFile(c.path, c.text);
    // "E.route.txt" and the bare name "route" show that only the final extension decides, not the
    // word somewhere in the name.
    EXPECT_EQ(ReadPlanFile(fs, c.path).departureCode, c.departure) << c.path;
  }
  // This path was never added to the file system, so the read itself has to fail, and it must do
  // so with an Error instead of returning an empty plan.
  EXPECT_THROW(ReadPlanFile(fs, "C:\\Plans\\missing.route"), Error);
}

}  // namespace
}  // namespace korvalin
