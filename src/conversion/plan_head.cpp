#include "conversion/plan_head.h"

#include <optional>

#include "common/error.h"
#include "common/number_text.h"

namespace korvalin {
namespace {

const AirportRow& RequireFound(const std::optional<AirportRow>& p, const char* end, const std::string& code) {
  // Writing zeros would send the pilot to the North Pole; better to say what is missing.
  if (!p)
    throw Error(ErrorKind::NotFound, "The " + std::string(end) + " airport \"" + code +
                "\" is not in the airports' database. Please, rebuild the database or check the code.");
  return *p;
}

}  // namespace

PlanHead ReadPlanHead(const Lines& plan, const RouteLookup& lookupRoute) {
  PlanHead head;
  head.departureCode = GetPlanField(plan, 1, 1);
  head.destinationCode = GetPlanField(plan, 2, 1);
  head.cruise = GetPlanField(plan, 4, 1);
  head.highAltitude = RequireInt32(head.cruise) >= 18000;
  const Route route = lookupRoute(head.departureCode, head.destinationCode);
  head.departure = RequireFound(route.departure, "departure", head.departureCode);
  head.destination = RequireFound(route.destination, "destination", head.destinationCode);
  head.departurePosition = GetPlanField(plan, 3, 1);
  return head;
}

std::vector<PlanWaypoint> ReadPlanWaypoints(const Lines& plan) {
  std::vector<PlanWaypoint> waypoints;
  for (long long i = 17; i <= static_cast<long long>(plan.size()); ++i) {
    PlanWaypoint w;
    w.name = GetPlanField(plan, i, 3);
    if (w.name.empty()) continue;
    w.airway = GetPlanField(plan, i, 1);
    w.position = GetPlanField(plan, i, 5);
    waypoints.push_back(std::move(w));
  }
  return waypoints;
}

}  // namespace korvalin
