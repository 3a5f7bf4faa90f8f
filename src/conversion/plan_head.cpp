#include "conversion/plan_head.h"

#include <optional>

#include "common/error.h"
#include "common/number_text.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

// The departure, destination, departure position and cruise altitude lines.
constexpr size_t kHeadLines = 4;

std::string FileNameOf(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

[[noreturn]] void ThrowNotAPlan(const std::string& planPath, const std::string& what) {
  throw Error(ErrorKind::BadInput, FileNameOf(planPath) + " is not an iFly flight plan: " + what);
}

const AirportRow& RequireFound(const std::optional<AirportRow>& p, const char* end, const std::string& code) {
  // Writing zeros would send the pilot to the North Pole; better to say what is missing.
  if (!p)
    throw Error(ErrorKind::NotFound,
                "The " + std::string(end) + " airport \"" + code +
                    "\" is not in the airports' database. Please, rebuild the database or check the code.");
  return *p;
}

}  // namespace

Lines LoadPlan(FileSystem& fs, const std::string& planPath) {
  const std::string bytes = ReadFileWithin(fs, planPath, kPlanFileLimit);
  // The text ends at a NUL, which no plan holds: without this check a binary file would
  // pass for a plan as long as its first NUL.
  if (bytes.find('\0') != std::string::npos) ThrowNotAPlan(planPath, "it is not a text file");
  Lines plan = SplitLines(bytes);
  if (plan.size() < kHeadLines)
    ThrowNotAPlan(planPath, "it has " + std::to_string(plan.size()) + (plan.size() == 1 ? " line" : " lines") +
                                ", a plan has at least " + std::to_string(kHeadLines));
  const std::string cruise = GetPlanField(plan, kHeadLines, 1);
  if (!ParseInt32(cruise))
    ThrowNotAPlan(planPath, "its cruise altitude (line 4) is \"" + cruise + "\", not a number of feet");
  return plan;
}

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
