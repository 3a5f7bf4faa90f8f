#include "conversion/plan.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "conversion/flight_plan.h"
#include "conversion/fsx_flight_plan.h"
#include "conversion/plan_fixture.h"

namespace korvalin {
namespace {

using namespace plan_test;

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
    ASSERT_TRUE(runway) << c.text;
    EXPECT_EQ(runway->number, c.number) << c.text;
    EXPECT_EQ(runway->designator, c.designator) << c.text;
  }
}

class EveryWriterTest : public testing::Test {
 protected:
  PlanFiles files;
};

// The FS9 and FSX plans take a .route as they take a .fltplan: the same fixes, no runway.
TEST_F(EveryWriterTest, Fs9AndFsxPlansTakeARoute) {
  files.fs.AddFile(kFltplan, PlanHead("LXAA", "LXBB", "") + kFltplanRoute);
  files.fs.AddFile(kRoutePlan, kRouteFile);
  EXPECT_EQ(ConvertFlightPlanToLines(files.fs, files.Lookup(), kRoutePlan).lines,
            ConvertFlightPlanToLines(files.fs, files.Lookup(), kFltplan).lines);
  EXPECT_EQ(ConvertFsxFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), kRoutePlan).lines,
            ConvertFsxFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), kFltplan).lines);
}

// A .route may give no cruise altitude: no writer makes one up.
TEST_F(EveryWriterTest, NoCruiseAltitudeIsLeftOut) {
  files.fs.AddFile(kRoutePlan, "[RTE]\nORIGIN_AIRPORT=LXAA\nDEST_AIRPORT=LXBB\n[CDU]\nCRZ_ALT=\n");
  const Lines fs9 = ConvertFlightPlanToLines(files.fs, files.Lookup(), kRoutePlan).lines;
  EXPECT_EQ(Lines(fs9.begin() + 3, fs9.begin() + 6),
            (Lines{"type=IFR", "routetype=2", "departure_id=LXAA, N50* 2.00', E8* 34.23', +000364.17"}));
  const Lines fsx = ConvertFsxFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), kRoutePlan).lines;
  EXPECT_EQ(Lines(fsx.begin() + 6, fsx.begin() + 8),
            (Lines{"        <RouteType>LowAlt</RouteType>", "        <DepartureID>LXAA</DepartureID>"}));
}

// A .fltplan with an unknown airport and a bad fix names the airport, as it always has:
// the fixes are reached after the lookup.
TEST_F(EveryWriterTest, TheAirportsAreLookedUpBeforeTheFixes) {
  files.fs.AddFile(kFltplan, PlanHead("LXAA", "ZZZZ") + "x,x,POLE,x, 90.000001   9.115000,\r\n");
  const std::string message =
      "The destination airport \"ZZZZ\" is not in the airports' database. Please, rebuild the database or check the "
      "code.";
  for (int writer = 0; writer < 2; ++writer) {
    try {
      if (writer == 0) ConvertFlightPlanToLines(files.fs, files.Lookup(), kFltplan).lines;
      if (writer == 1) ConvertFsxFlightPlanToLines(files.fs, files.Lookup(), files.Fixes(), kFltplan).lines;
      ADD_FAILURE() << writer;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), message) << writer;
      EXPECT_EQ(e.Kind(), ErrorKind::NotFound) << writer;
    }
  }
}

}  // namespace
}  // namespace korvalin
