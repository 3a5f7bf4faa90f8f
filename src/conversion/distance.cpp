/*
 * Turns table rows into positions in degrees and measures the distance between two positions with
 * the haversine formula.
 */
#include "conversion/distance.h"

#include <algorithm>
#include <cmath>

namespace korvalin {
namespace {

constexpr double kEarthRadiusKm = 6371.0;
constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

double DistanceKm(const PlanPosition& a, const PlanPosition& b) {
  // The haversine form stays exact for the short distances that decide a match.
  const double dLat = Radians(b.lat - a.lat);
  // The difference needs no wrapping at the date line: 179.5 to -179.5 gives -359 degrees, and the
  // squared sine of its half equals that for 1 degree.
  const double dLon = Radians(b.lon - a.lon);
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(Radians(a.lat)) * std::cos(Radians(b.lat)) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can lift h just above 1 for opposite points of the globe, where asin would return
  // NaN.
  return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

PlanPosition PositionOf(const FixRow& fix) {
  return {RawLatToDegrees(static_cast<uint32_t>(fix.lat)), RawLonToDegrees(static_cast<uint32_t>(fix.lon))};
}

PlanPosition PositionOf(const AirportRow& airport) {
  return {RawLatToDegrees(static_cast<uint32_t>(airport.lat)), RawLonToDegrees(static_cast<uint32_t>(airport.lon))};
}

}  // namespace korvalin
