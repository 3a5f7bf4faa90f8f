#include "conversion/flight_plan.h"

#include "common/error.h"
#include "conversion/coord_text.h"
#include "conversion/plan_head.h"
#include "platform/line_files.h"

namespace korvalin {
namespace {

std::string AirportPosition(const AirportRow& p) {
  return LatToText(static_cast<uint32_t>(p.lat)) + ", " + LonToText(static_cast<uint32_t>(p.lon)) + ", " +
         AltToText(p.alt);
}

// The waypoint lines: the departure, every named fix of the plan from line 17 on, the
// destination.
void AddWaypointLines(const Lines& plan, Lines& out, const PlanHead& head) {
  out.push_back("waypoint.0=" + head.departureCode + ", A, " + AirportPosition(head.departure) + ",");
  long long n = 1;
  for (const PlanWaypoint& w : ReadPlanWaypoints(plan)) {
    out.push_back("waypoint." + std::to_string(n) + "=" + MakeWaypointText(w.name, "I", w.position, 0) + ",");
    ++n;
  }
  out.push_back("waypoint." + std::to_string(n) + "=" + head.destinationCode + ", A, " +
                AirportPosition(head.destination) + ",");
}

Lines MakePln(const Lines& plan, const RouteLookup& lookupRoute) {
  const PlanHead head = ReadPlanHead(plan, lookupRoute);
  const std::string& dep = head.departureCode;
  const std::string& dest = head.destinationCode;
  Lines out{"[flightplan]"};
  out.push_back("title=" + dep + " to " + dest);
  out.push_back("description=" + dep + ", " + dest);
  out.push_back("type=IFR");
  out.push_back(head.highAltitude ? "routetype=3" : "routetype=2");
  out.push_back("cruising_altitude=" + head.cruise);
  out.push_back("departure_id=" + dep + ", " + AirportPosition(head.departure));
  out.push_back("departure_position=" + head.departurePosition);
  out.push_back("destination_id=" + dest + ", " + AirportPosition(head.destination));
  out.push_back("departure_name=" + head.departure.name);
  out.push_back("destination_name=" + head.destination.name);
  AddWaypointLines(plan, out, head);
  return out;
}

}  // namespace

std::string GetPlanField(const Lines& plan, long long line, int field) {
  const long long index = line - 1;
  if (index < 0 || index >= static_cast<long long>(plan.size())) ThrowMissingPart(index);
  const std::string& text = plan[static_cast<size_t>(index)];
  size_t start = 0;
  for (int i = 1; i < field; ++i) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) return "";
    start = comma + 1;
  }
  size_t comma = text.find(',', start);
  return text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
}

Lines ConvertFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath) {
  return WhileReading(planPath, [&] { return MakePln(LoadPlan(fs, planPath), lookupRoute); });
}

void ConvertFlightPlan(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                       const std::string& plnPath) {
  // The pilot's own link to a PLN stays a link.
  SaveLines(fs, plnPath, ConvertFlightPlanToLines(fs, lookupRoute, planPath), LinkRule::FollowOwnLink);
}

}  // namespace korvalin
