/*
 * Measures the departure against the plan's first fix and the destination against its last, and
 * lists the ends that lie too far off, departure first.
 */
#include "conversion/far_airports.h"

#include "conversion/distance.h"

namespace korvalin {
namespace {

void CheckEnd(bool departure, const std::string& code, const AirportRow& airport, const PlanFix& fix,
              std::vector<FarAirport>& far) {
  // Leaves out this end alone; the other is still measured.
  if (!fix.positionError.empty()) return;
  const PlanPosition at = PositionOf(airport);
  const double nm = DistanceKm(at, fix.position) / kKmPerNauticalMile;
  // An airport at exactly kFarAirportNm is not listed.
  if (nm > kFarAirportNm) far.push_back({departure, code, at, fix.name, fix.position, nm});
}

}  // namespace

std::vector<FarAirport> FarAirports(const Plan& plan, const PlanAirports& airports) {
  std::vector<FarAirport> far;
  if (plan.fixes.empty()) return far;
  // With a single fix, front and back are the same, and both airports are measured against it.
  CheckEnd(true, plan.departureCode, airports.departure, plan.fixes.front(), far);
  CheckEnd(false, plan.destinationCode, airports.destination, plan.fixes.back(), far);
  return far;
}

}  // namespace korvalin
