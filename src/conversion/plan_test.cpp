/*
 * Checks how runway names are read, then runs in-memory plans through the flight plan writers to
 * hold them to common rules. The EveryWriterTest cases put a plan's text into the memory file
 * system, convert it by its path with the fixture's lookups, and check the lines or the error that
 * comes out. A plan has to be added before its conversion, and adding another at the same path
 * replaces it. Some expected lines are picked by index, so a line added above them shifts what is
 * compared.
 */
#include "conversion/plan.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "conversion/efb_flight_plan.h"
#include "conversion/flight_plan.h"
#include "conversion/fsx_flight_plan.h"
#include "conversion/msfs_flight_plan.h"
#include "conversion/plan_fixture.h"

namespace korvalin {
namespace {

using namespace plan_test;

// "07R" reads as 0 * 10 + 7, hence "7" without its zero, while "125" is refused for its third
// digit rather than cut to 12.
TEST(ReadRunwayNameTest, ANumberFromOneTo36AndAnOptionalLetter) {
  const struct {
    const char* text;
    const char* number;  // nullptr: no runway
    const char* designator;
  } cases[] = {
      {"25C", "25", "CENTER"}, {"07R", "7", "RIGHT"},   {"7", "7", ""},        {"36L", "36", "LEFT"},
      {" 09l ", "9", "LEFT"},  {"RW25L", "25", "LEFT"}, {"rw1", "1", ""},      {"01", "1", ""},
      {"", nullptr, ""},       {"0", nullptr, ""},      {"00L", nullptr, ""},  {"37", nullptr, ""},
      {"125", nullptr, ""},    {"25X", nullptr, ""},    {"25LL", nullptr, ""}, {"GATE 5", nullptr, ""},
      {"H1", nullptr, ""},     {"RW", nullptr, ""},     {"L", nullptr, ""},
  };
  for (const auto& c : cases) {
    const std::optional<RunwayName> runway = ReadRunwayName(c.text);
    if (!c.number) {
      EXPECT_FALSE(runway) << c.text;
      continue;
    }
    // Stops the test here, since the lines below dereference the optional.
    ASSERT_TRUE(runway) << c.text;
    EXPECT_EQ(runway->number, c.number) << c.text;
    EXPECT_EQ(runway->designator, c.designator) << c.text;
  }
}

class EveryWriterTest : public testing::Test {
 protected:
  // Built anew for each test, so a file added or an airport renamed in one does not reach the
  // next.
  PlanFiles files;
};

// The FS9 and FSX plans take a .route as they take a .fltplan: the same fixes, no runway.
TEST_F(EveryWriterTest, Fs9AndFsxPlansTakeARoute) {
  files.fs.AddFile(kFltplan, PlanHead("LXAA", "LXBB", "") + kFltplanRoute);
  files.fs.AddFile(kRoutePlan, kRouteFile);
  // The two plans spell a direct leg differently, a word in one and an empty RouteName in the
  // other, and the lines must still be equal.
  EXPECT_EQ(ConvertFlightPlanToLines(files.fs, files.Lookup(), kRoutePlan).lines,
            ConvertFlightPlanToLines(files.fs, files.Lookup(), kFltplan).lines);
  EXPECT_EQ(ConvertFsxFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), kRoutePlan).lines,
            ConvertFsxFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), kFltplan).lines);
}

// A .route may give no cruise altitude: no writer makes one up.
TEST_F(EveryWriterTest, NoCruiseAltitudeIsLeftOut) {
  // CruiseFeet gives none for the empty key, and IsHighAltitude counts that as 0 ft, below 18000:
  // the route is a low-altitude one.
  files.fs.AddFile(kRoutePlan, "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n[CDU]\nCRZ_ALT=\n");
  const Lines fs9 = ConvertFlightPlanToLines(files.fs, files.Lookup(), kRoutePlan).lines;
  // The three lines must be neighbours, which leaves no room for a cruise line. 8 degrees 34' 14"
  // is written 34.23', as 14 / 60 is 0.23.
  EXPECT_EQ(Lines(fs9.begin() + 3, fs9.begin() + 6),
            (Lines{"type=IFR", "routetype=2", "departure_id=LXAA, N50* 2.00', E8* 34.23', +000364.17"}));
  const Lines fsx = ConvertFsxFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), kRoutePlan).lines;
  EXPECT_EQ(Lines(fsx.begin() + 6, fsx.begin() + 8),
            (Lines{"        <RouteType>LowAlt</RouteType>", "        <DepartureID>LXAA</DepartureID>"}));
}

// A .fltplan with an unknown airport and a bad fix names the airport, as it always has:
// the fixes are reached after the lookup.
TEST_F(EveryWriterTest, TheAirportsAreLookedUpBeforeTheFixes) {
  // POLE lies just beyond 90 degrees. Its error waits in positionError until a writer asks for the
  // position, so the unknown ZZZZ has to be reported first.
  files.fs.AddFile(kFltplan, PlanHead("LXAA", "ZZZZ") + "x,x,POLE,x, 90.000001   9.115000,\r\n");
  const std::string message =
      "The destination airport \"ZZZZ\" is not in the airports' database. Please, rebuild the database or check the "
      "code.";
  for (int writer = 0; writer < 2; ++writer) {
    try {
      if (writer == 0) ConvertFlightPlanToLines(files.fs, files.Lookup(), kFltplan).lines;
      if (writer == 1) ConvertFsxFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), kFltplan).lines;
      // Reached only when the writer threw nothing.
      ADD_FAILURE() << writer;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), message) << writer;
      // A bad fix would be BadInput, so the kind also tells which of the two errors came first.
      EXPECT_EQ(e.Kind(), ErrorKind::NotFound) << writer;
    }
  }
}

// A name comes from whoever made the scenery or the plan: whatever it holds, the FS9 plan
// keeps the format's lines, each name one value of its line.
TEST_F(EveryWriterTest, Fs9LinesKeepTheirFieldsWhateverANameHolds) {
  // A fix's name is read from a single line, so a line break can only be tried through the
  // airport's name, which comes from the table.
  files.airports[0].row.name = "Evil\r\nwaypoint.1=EVIL, A, N0* 0.00', E0* 0.00', +000000.00,\x01";
  files.fs.AddFile(kRoutePlan,
                   "[RTE]\r\nORIGIN_AIRPORT=LXAA\r\nDEST_AIRPORT=LXBB\r\n[RTE.0]\r\n"
                   "Name=SUGOL, A, N0* 0.00', E0* 0.00', +000000.00\r\nLatitude=50\r\nLongitude=9\r\n");
  const Lines fs9 = ConvertFlightPlanToLines(files.fs, files.Lookup(), kRoutePlan).lines;
  // Compared to the very end, so one extra line fails. Each control character becomes a space (two
  // for the CR and LF, one for the last byte) and each comma inside a name a semicolon, which
  // keeps the commas as field separators.
  EXPECT_EQ(Lines(fs9.begin() + 8, fs9.end()),
            (Lines{"departure_name=Evil  waypoint.1=EVIL; A; N0* 0.00'; E0* 0.00'; +000000.00; ",
                   "destination_name=Bravo International", "waypoint.0=LXAA, A, N50* 2.00', E8* 34.23', +000364.17,",
                   "waypoint.1=SUGOL; A; N0* 0.00'; E0* 0.00'; +000000.00, I, N50* 0.00', E9* 0.00', +000000.00,",
                   "waypoint.2=LXBB, A, N48* 21.23', E11* 47.17', +001486.22,"}));
}

// A code no simulator can hold is refused by every writer alike, the MSFS 2024 plan, which
// looks nothing up, included.
TEST_F(EveryWriterTest, EveryWriterRefusesACodeNoSimulatorHolds) {
  // The message quotes at most 16 bytes of the code and escapes control characters, hence the
  // separate `shown`. "ABCDEFGHI" is one character over the limit of 8.
  const struct {
    std::string code;
    const char* shown;
  } cases[] = {
      {"\xE2\x80\x8B", "\xE2\x80\x8B"},  // a zero-width space
      {"\xF0\x9F\x9B\xAB", "\xF0\x9F\x9B\xAB"},
      {"../../x", "../../x"},
      {"LX AA", "LX AA"},
      {"L\x1b[2J", "L\\x1b[2J"},
      {"ABCDEFGHI", "ABCDEFGHI"},
      {std::string(2 << 20, 'A'), "AAAAAAAAAAAAAAAA..."},
  };
  using Writer = std::function<Lines(const std::string&)>;
  // One signature for all four, though they need different lookups; the last is given no airport
  // lookup at all.
  const Writer writers[] = {
      [&](const std::string& p) { return ConvertFlightPlanToLines(files.fs, files.Lookup(), p).lines; },
      [&](const std::string& p) {
        return ConvertFsxFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), p).lines;
      },
      [&](const std::string& p) {
        return ConvertMsfsFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), p).lines;
      },
      [&](const std::string& p) { return ConvertEfbFlightPlanToLines(files.fs, files.Fixes(), p).lines; },
  };
  for (const auto& c : cases) {
    // The destination is a good code, so only the departure can be at fault.
    files.fs.AddFile(kRoutePlan, "[RTE]\r\nORIGIN_AIRPORT=" + c.code + "\r\nDEST_AIRPORT=LXBB\r\n");
    const std::string message = "LXAALXBB.route is not an iFly flight plan: its departure airport code \"" +
                                std::string(c.shown) + "\" is not an airport code, which is 1 to 8 letters and digits";
    for (const Writer& write : writers) {
      try {
        write(kRoutePlan);
        ADD_FAILURE() << c.shown;
      } catch (const Error& e) {
        EXPECT_EQ(e.what(), message);
        // None of these codes is in the fixture's table: were the lookup made before the check,
        // the error would be NotFound instead.
        EXPECT_EQ(e.Kind(), ErrorKind::BadInput);
      }
    }
  }
  // The longest code a simulator knows, and the .fltplan's destination too.
  files.fs.AddFile(kRoutePlan, "[RTE]\r\nORIGIN_AIRPORT=ABCDEFGH\r\nDEST_AIRPORT=LXBB\r\n");
  // No airport of the fixture has this code either; it passes because this writer looks up no
  // airports.
  EXPECT_NO_THROW(ConvertEfbFlightPlanToLines(files.fs, files.Fixes(), kRoutePlan));
  // In a .route an empty code stops earlier, in RequireAirport, with another message; a .fltplan
  // is used here to try the empty destination.
  files.fs.AddFile(kFltplan, PlanHead("LXAA", ""));
  EXPECT_THROW(ConvertEfbFlightPlanToLines(files.fs, files.Fixes(), kFltplan), Error);
}

}  // namespace
}  // namespace korvalin
