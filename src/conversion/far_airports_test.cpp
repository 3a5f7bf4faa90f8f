/*
 * Checks the distance formula on known arcs, then which ends of a plan are reported as far. The
 * helpers build airports from degrees by way of raw words, so the far-airport tests also run the
 * conversion back to degrees.
 */
#include "conversion/far_airports.h"

#include <gtest/gtest.h>

#include <cmath>

#include "conversion/distance.h"

namespace korvalin {
namespace {

// The airport row at a position in degrees, in the BGL's position words.
AirportRow AirportAt(double lat, double lon) {
  // Inverts the reading of the words: 45 degrees of latitude are 2^27, counted down from the north
  // pole, and 15 degrees of longitude are 2^25, counted east from 180 west. Latitude 50 becomes 40
  // * 2^27 / 45 = 119304647.
  AirportRow row;
  row.lat = static_cast<int32_t>(static_cast<uint32_t>(std::llround((90.0 - lat) * (134217728.0 / 45.0))));
  row.lon = static_cast<int32_t>(static_cast<uint32_t>(std::llround((lon + 180.0) * (33554432.0 / 15.0))));
  return row;
}

PlanFix FixAt(const char* name, double lat, double lon) {
  PlanFix fix;
  fix.name = name;
  fix.position = {lat, lon};
  return fix;
}

// One degree of arc is 6371 * pi / 180 = 111.19 km, and pole to pole is 180 times that.
TEST(DistanceTest, KnownDistances) {
  EXPECT_NEAR(DistanceKm({50, 8}, {50, 8}), 0, 1e-9);
  EXPECT_NEAR(DistanceKm({0, 0}, {1, 0}), 111.19, 0.01);
  EXPECT_NEAR(DistanceKm({0, 179.5}, {0, -179.5}), 111.19, 0.01);  // across the date line
  EXPECT_NEAR(DistanceKm({90, 0}, {-90, 0}), 20015.1, 0.1);
}

// An airport over 100 NM (1.667 degrees of latitude) from the fix next to it is named,
// with its end, both positions and the distance; the other end is not.
TEST(FarAirportsTest, AnEndOver100NmFromItsFix) {
  Plan plan;
  plan.departureCode = "LXAA";
  plan.destinationCode = "LXBB";
  plan.fixes = {FixAt("ALPHA", 50.0, 8.0), FixAt("BRAVO", 48.0, 11.0)};
  // 100 NM are 185.2 km. At 1.66 degrees the departure is 184.6 km or 99.7 NM away, at 1.68
  // degrees 186.8 km or 100.9 NM, so these two rows close in on the limit from both sides.
  const struct {
    const char* what;
    PlanAirports airports;
    std::vector<std::string> far;
  } cases[] = {
      {"both near", {AirportAt(50.5, 8.0), AirportAt(48.0, 12.0)}, {}},
      {"the departure just inside", {AirportAt(51.66, 8.0), AirportAt(48.0, 11.0)}, {}},
      {"the departure just beyond", {AirportAt(51.68, 8.0), AirportAt(48.0, 11.0)}, {"LXAA"}},
      {"the destination far", {AirportAt(50.0, 8.0), AirportAt(-33.9, 151.2)}, {"LXBB"}},
      {"both far", {AirportAt(40.0, 8.0), AirportAt(40.0, 11.0)}, {"LXAA", "LXBB"}},
  };
  for (const auto& c : cases) {
    const std::vector<FarAirport> far = FarAirports(plan, c.airports);
    std::vector<std::string> codes;
    for (const FarAirport& f : far) codes.push_back(f.code);
    EXPECT_EQ(codes, c.far) << c.what;
  }
  const std::vector<FarAirport> far = FarAirports(plan, {AirportAt(50.0, 8.0), AirportAt(40.0, 11.0)});
  ASSERT_EQ(far.size(), 1u);
  EXPECT_FALSE(far[0].departure);
  EXPECT_EQ(far[0].fix, "BRAVO");
  // Rounding to a whole word moves a latitude by up to 1.7e-7 degrees, hence the tolerance.
  EXPECT_NEAR(far[0].airport.lat, 40.0, 1e-6);
  EXPECT_NEAR(far[0].fixPosition.lon, 11.0, 1e-9);
  // 8 degrees of latitude are 889.6 km, or 480.3 NM.
  EXPECT_NEAR(far[0].nm, 480.0, 1.0);
}

TEST(FarAirportsTest, NothingToCompareWithoutAPlacedFix) {
  Plan plan;
  const PlanAirports airports{AirportAt(50.0, 8.0), AirportAt(-33.9, 151.2)};
  EXPECT_TRUE(FarAirports(plan, airports).empty());
  plan.fixes = {FixAt("ALPHA", 0, 0)};
  // At 0, 0 the fix would be far from both airports; only the error keeps them off the list.
  plan.fixes[0].positionError = "no place";
  EXPECT_TRUE(FarAirports(plan, airports).empty());
}

}  // namespace
}  // namespace korvalin
