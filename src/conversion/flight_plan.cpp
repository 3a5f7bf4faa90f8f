#include "conversion/flight_plan.h"

#include "common/error.h"
#include "common/number_text.h"
#include "conversion/coord_text.h"
#include "platform/line_files.h"

namespace korvalin {
namespace {

std::string AirportPosition(const AirportRow& p) {
  return LatToText(static_cast<uint32_t>(p.lat)) + ", " + LonToText(static_cast<uint32_t>(p.lon)) + ", " +
         AltToText(p.alt);
}

void RequireFound(const std::optional<AirportRow>& p, const char* end, const std::string& code) {
  // Writing zeros would send the pilot to the North Pole; better to say what is missing.
  if (!p)
    throw Error(ErrorKind::NotFound, "The " + std::string(end) + " airport \"" + code +
                "\" is not in the airports' database. Please, rebuild the database or check the code.");
}

// The waypoint lines: the departure, every named fix of the plan from line 17 on, the
// destination.
void AddWaypointLines(const Lines& plan, Lines& out, const AirportRow& departure, const AirportRow& destination) {
  const std::string dep = GetPlanField(plan, 1, 1);
  const std::string dest = GetPlanField(plan, 2, 1);
  out.push_back("waypoint.0=" + dep + ", A, " + AirportPosition(departure) + ",");
  long long n = 1;
  for (long long i = 17; i <= static_cast<long long>(plan.size()); ++i) {
    const std::string name = GetPlanField(plan, i, 3);
    if (name.empty()) continue;
    const std::string position = GetPlanField(plan, i, 5);
    out.push_back("waypoint." + std::to_string(n) + "=" + MakeWaypointText(name, "I", position, 0) + ",");
    ++n;
  }
  out.push_back("waypoint." + std::to_string(n) + "=" + dest + ", A, " + AirportPosition(destination) + ",");
}

Lines MakePln(const Lines& plan, const RouteLookup& lookupRoute) {
  Lines out{"[flightplan]"};
  // Read one after the other, so a short plan reports the first line it lacks.
  const std::string dep = GetPlanField(plan, 1, 1);
  const std::string dest = GetPlanField(plan, 2, 1);
  out.push_back("title=" + dep + " to " + dest);
  out.push_back("description=" + dep + ", " + dest);
  out.push_back("type=IFR");
  const std::string cruise = GetPlanField(plan, 4, 1);
  out.push_back(RequireInt32(cruise) < 18000 ? "routetype=2" : "routetype=3");
  out.push_back("cruising_altitude=" + cruise);

  const Route route = lookupRoute(dep, dest);
  RequireFound(route.departure, "departure", dep);
  RequireFound(route.destination, "destination", dest);

  out.push_back("departure_id=" + dep + ", " + AirportPosition(*route.departure));
  out.push_back("departure_position=" + GetPlanField(plan, 3, 1));
  out.push_back("destination_id=" + dest + ", " + AirportPosition(*route.destination));
  out.push_back("departure_name=" + route.departure->name);
  out.push_back("destination_name=" + route.destination->name);
  AddWaypointLines(plan, out, *route.departure, *route.destination);
  return out;
}

}  // namespace

std::string GetPlanField(const Lines& plan, long long line, int field) {
  const long long index = line - 1;
  if (index < 0 || index >= static_cast<long long>(plan.size())) ThrowListIndex(index);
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

void ConvertFlightPlan(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                       const std::string& plnPath) {
  const Lines out = WhileReading(planPath, [&] { return MakePln(LoadLines(fs, planPath), lookupRoute); });
  SaveLines(fs, plnPath, out);
}

}  // namespace korvalin
