#include "conversion/lla_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/error.h"

namespace korvalin {
namespace {

// Degrees, minutes and seconds as decimal degrees, the way a plan or a table gives them.
double Dms(double degrees, double minutes, double seconds) { return degrees + minutes / 60 + seconds / 3600; }

TEST(LlaAngleTextTest, DegreesMinutesAndRoundedSeconds) {
  struct {
    double degrees;
    char positive, negative;
    const char* text;
  } cases[] = {
      {Dms(52, 18, 31), 'N', 'S', "N52\xC2\xB0 18' 31.00\""},
      {4.763889, 'E', 'W', "E4\xC2\xB0 45' 50.00\""},  // 50.0004": no leading zeros anywhere
      {-33.946111, 'N', 'S', "S33\xC2\xB0 56' 46.00\""},
      {-0.461389, 'E', 'W', "W0\xC2\xB0 27' 41.00\""},
      {Dms(7, 5, 3.25), 'N', 'S', "N7\xC2\xB0 5' 3.25\""},
      {Dms(50, 59, 59.9949), 'N', 'S', "N50\xC2\xB0 59' 59.99\""},
      // 59.995" carries into the minutes, and from there into the degrees: never "60.00".
      {Dms(50, 59, 59.995), 'N', 'S', "N51\xC2\xB0 0' 0.00\""},
      {Dms(50, 12, 59.995), 'N', 'S', "N50\xC2\xB0 13' 0.00\""},
      {59.995 / 3600, 'E', 'W', "E0\xC2\xB0 1' 0.00\""},
      {-Dms(50, 59, 59.995), 'N', 'S', "S51\xC2\xB0 0' 0.00\""},  // half away from zero on both sides
      {179.999999, 'E', 'W', "E180\xC2\xB0 0' 0.00\""},
      // 89.6484375 is exact in binary: 54.375" is a true half of a hundredth.
      {89.6484375, 'N', 'S', "N89\xC2\xB0 38' 54.38\""},
      {-89.6484375, 'N', 'S', "S89\xC2\xB0 38' 54.38\""},
  };
  for (const auto& c : cases) EXPECT_EQ(LlaAngleText(c.degrees, c.positive, c.negative), c.text) << c.degrees;
}

// The equator and the prime meridian take N and E, also for what only rounds to zero.
TEST(LlaAngleTextTest, ZeroIsNorthAndEast) {
  struct {
    double degrees;
    const char* latitude;
    const char* longitude;
  } cases[] = {
      {0.0, "N0\xC2\xB0 0' 0.00\"", "E0\xC2\xB0 0' 0.00\""},
      {-0.0, "N0\xC2\xB0 0' 0.00\"", "E0\xC2\xB0 0' 0.00\""},
      {-0.000001, "N0\xC2\xB0 0' 0.00\"", "E0\xC2\xB0 0' 0.00\""},  // 0.0036"
      {-0.000002, "S0\xC2\xB0 0' 0.01\"", "W0\xC2\xB0 0' 0.01\""},  // 0.0072"
      {-0.5, "S0\xC2\xB0 30' 0.00\"", "W0\xC2\xB0 30' 0.00\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LlaAngleText(c.degrees, 'N', 'S'), c.latitude) << c.degrees;
    EXPECT_EQ(LlaAngleText(c.degrees, 'E', 'W'), c.longitude) << c.degrees;
  }
}

TEST(LlaAngleTextTest, NoNumberOfDegreesIsRefused) {
  for (double degrees : {1e6, -1e300, std::nan(""), HUGE_VAL}) EXPECT_THROW(LlaAngleText(degrees, 'N', 'S'), Error);
}

TEST(LlaTextTest, LatitudeLongitudeAndAltitudeInFeet) {
  struct {
    double lat, lon;
    int32_t rawAlt;
    const char* text;
  } cases[] = {
      {Dms(52, 18, 31), Dms(4, 45, 50), -3353, "N52\xC2\xB0 18' 31.00\",E4\xC2\xB0 45' 50.00\",-000011.00"},
      {-Dms(34, 33, 29), Dms(150, 47, 28), 0, "S34\xC2\xB0 33' 29.00\",E150\xC2\xB0 47' 28.00\",+000000.00"},
      {Dms(47, 27, 29), -Dms(8, 32, 53), 431900, "N47\xC2\xB0 27' 29.00\",W8\xC2\xB0 32' 53.00\",+001416.99"},
      {0, 0, -1, "N0\xC2\xB0 0' 0.00\",E0\xC2\xB0 0' 0.00\",+000000.00"},  // -0.003 ft: zero takes "+"
  };
  for (const auto& c : cases) EXPECT_EQ(LlaText(c.lat, c.lon, c.rawAlt), c.text) << c.text;
}

}  // namespace
}  // namespace korvalin
