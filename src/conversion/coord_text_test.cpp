/*
 * Pins down, character for character, the text made from raw position and altitude words and from
 * decimal degrees, first for single values and then for whole waypoint lines. The last two tests
 * check the errors for positions off the earth and for text that is no number. From AltToTextTest
 * on, each test runs through a table of inputs and expected results.
 */
#include "conversion/coord_text.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace korvalin {
namespace {

constexpr uint32_t k2p28 = 1u << 28;
constexpr uint32_t k2p29 = 1u << 29;

// Latitude words count down from the north pole, 2^28 to 90 degrees; longitude words count up from
// 180 west, 3 * 2^27 to 180 degrees. The last word is one short of 2^32, which would be 90 - 1440
// = -1350 degrees, so it shows 1349 degrees and the clamped 59.99 minutes.
TEST(RawWordTextTest, LatitudeAndLongitudeEnds) {
  EXPECT_EQ(LatToText(0), "N90* 0.00'");
  EXPECT_EQ(LatToText(k2p28), "N0* 0.00'");
  EXPECT_EQ(LatToText(k2p29), "S90* 0.00'");
  EXPECT_EQ(LonToText(0), "W180* 0.00'");
  EXPECT_EQ(LonToText(3 * (1u << 27)), "E0* 0.00'");
  EXPECT_EQ(LonToText(3 * k2p28), "E180* 0.00'");
  // Words past the range are still unsigned numbers, not negative ones.
  EXPECT_EQ(LatToText(0xFFFFFFFFu), "S1349* 59.99'");
}

TEST(RawWordTextTest, NorthernAndEasternWordsAsDegreesAndMinutes) {
  EXPECT_EQ(LatToText(119205228), "N50* 2.00'");
  EXPECT_EQ(LonToText(421825193), "E8* 34.23'");
  EXPECT_EQ(LatToText(124214364), "N48* 21.23'");
  EXPECT_EQ(LonToText(429018268), "E11* 47.17'");
}

// A foot is 304.8 mm, so 111000 / 304.8 = 364.173 gives +000364.17. Six digits before the point
// are a minimum: INT32_MAX needs seven and gets them.
TEST(AltToTextTest, SignedMillimetresAsFeet) {
  struct {
    int32_t raw;
    const char* text;
  } cases[] = {
      {0, "+000000.00"},          {111000, "+000364.17"}, {453000, "+001486.22"},
      {304800, "+001000.00"},     {-3353, "-000011.00"},  // Amsterdam lies below the sea
      {-3000, "-000009.84"},      {-1, "+000000.00"},     // rounds to zero: no minus sign
      {INT32_MAX, "+7045550.02"},
  };
  for (const auto& c : cases) EXPECT_EQ(AltToText(c.raw), c.text) << c.raw;
}

// The sign is dropped: -33.946111 leaves 0.946111 * 60 = 56.7667 minutes, shown as 56.77.
TEST(DegToTextTest, DegreesAndMinutes) {
  struct {
    double degrees;
    const char* text;
  } cases[] = {
      {50.251667, "50* 15.10'"},  {8.570556, "8* 34.23'"}, {50.033333, "50* 2.00'"},
      {50.99999, "50* 59.99'"},   // clamped, never carried into the degrees
      {50.999916, "50* 59.99'"},  // minutes 59.99496: below the clamp, rounds to 59.99
      {51.09375, "51* 5.63'"},    // minutes exactly 5.625: half rounds up
      {-33.946111, "33* 56.77'"}, {123.5, "123* 30.00'"},  {0.0, "0* 0.00'"},
  };
  for (const auto& c : cases) EXPECT_EQ(DegToText(c.degrees), c.text) << c.degrees;
  // 1e19 is past the largest signed 64-bit integer, about 9.22e18, and has to end in an Error
  // rather than in text.
  EXPECT_THROW(DegToText(1e19), Error);
}

// The fixed columns let -180.000000 follow a latitude without a blank. Blanks and control
// characters around a number are dropped, even where the run of \x01 crosses from the latitude's
// columns into the longitude's. Negative zero counts as north and east, while -0.461389 keeps its
// W although its degrees show 0.
TEST(MakeWaypointTextTest, PlanPositionsToWaypointText) {
  struct {
    const char* position;
    const char* text;
  } cases[] = {
      {" 50.251667   9.115000", "ALPHA, I, N50* 15.10', E9* 6.90', +000000.00"},
      {"-34.558056 150.791111", "ALPHA, I, S34* 33.48', E150* 47.47', +000000.00"},
      {"-33.946111  -0.461389", "ALPHA, I, S33* 56.77', W0* 27.68', +000000.00"},
      {"-0.0000000  -0.000000", "ALPHA, I, N0* 0.00', E0* 0.00', +000000.00"},
      {" 51.093750  10.000000 trailing text is ignored", "ALPHA, I, N51* 5.63', E10* 0.00', +000000.00"},
      {"\t50.25\x01\x01\x01\x01\x01   9.5\x1f", "ALPHA, I, N50* 15.00', E9* 30.00', +000000.00"},
      {" 90.000000-180.000000", "ALPHA, I, N90* 0.00', W180* 0.00', +000000.00"},  // the ends of the range
      {"-90.000000 180.000000", "ALPHA, I, S90* 0.00', E180* 0.00', +000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeWaypointText("ALPHA", "I", c.position, 0), c.text) << c.position;
  // Name and kind are copied as given, blanks and small letters included.
  EXPECT_EQ(MakeWaypointText(" A ", "x", " 1.0        1.0", 304800), " A , x, N1* 0.00', E1* 0.00', +001000.00");
}

// Beyond the poles or the date line the text would still look like a place ("N91*").
TEST(MakeWaypointTextTest, PositionsOffTheEarthNameTheWaypoint) {
  // The message quotes the position's own characters, not a number printed anew: 1e300 stays
  // 1e300.
  struct {
    const char* position;
    const char* message;
  } cases[] = {
      {" 91.000000   9.115000", "The position of the waypoint \" W 1\" (91.000000, 9.115000) is out of range."},
      {"-90.000100   9.115000", "The position of the waypoint \" W 1\" (-90.000100, 9.115000) is out of range."},
      {" 50.000000 181.000000", "The position of the waypoint \" W 1\" (50.000000, 181.000000) is out of range."},
      {" 50.000000-180.000001", "The position of the waypoint \" W 1\" (50.000000, -180.000001) is out of range."},
      {"1e300      9.1", "The position of the waypoint \" W 1\" (1e300, 9.1) is out of range."},
  };
  for (const auto& c : cases) {
    try {
      MakeWaypointText(" W 1", "I", c.position, 0);
      // Reached only when nothing was thrown; without it an accepted position would pass
      // unnoticed.
      ADD_FAILURE() << c.position;
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), std::string(c.message) + " Please, check the flight plan.");
    }
  }
}

// The whole trimmed piece must be a number, so 9.11x000 is refused rather than read as 9.11.
TEST(MakeWaypointTextTest, PositionsThatAreNoNumbersNameTheTrimmedText) {
  struct {
    const char* position;
    const char* message;
  } cases[] = {
      {" 50.251667", "'' is not a valid floating point value"},  // no longitude at all
      {"", "'' is not a valid floating point value"},
      {" 50,251667   9.115000", "'50,251667' is not a valid floating point value"},
      {" 50.251667   9.11x000", "'9.11x000' is not a valid floating point value"},
      {"      N50    9.115000", "'N50' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    try {
      MakeWaypointText("W", "I", c.position, 0);
      ADD_FAILURE() << c.position;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace korvalin
