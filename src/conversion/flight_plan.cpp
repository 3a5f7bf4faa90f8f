/*
 * Turns a plan file into the text lines of an FS9 flight plan. ConvertFlightPlanToLines reads the
 * plan, looks up its two airports and passes both to MakePln, which writes the head and then the
 * waypoints through AddWaypointLines. The plan's texts and the airport names go through Fs9Field
 * before they join a line, because commas separate the values there.
 */
#include "conversion/flight_plan.h"

#include "common/error.h"
#include "conversion/coord_text.h"
#include "conversion/far_airports.h"
#include "conversion/fs9_field.h"
#include "conversion/plan_file.h"

namespace korvalin {
namespace {

// Gives latitude, longitude and altitude as three values parted by commas. The result must not go
// through Fs9Field, which would turn those commas into semicolons.
std::string AirportPosition(const AirportRow& p) {
  return LatToText(static_cast<uint32_t>(p.lat)) + ", " + LonToText(static_cast<uint32_t>(p.lon)) + ", " +
         AltToText(p.alt);
}

// The waypoint lines: the departure, every fix of the plan, the destination.
void AddWaypointLines(const Plan& plan, const PlanAirports& airports, Lines& out) {
  out.push_back("waypoint.0=" + Fs9Field(plan.departureCode) + ", A, " + AirportPosition(airports.departure) + ",");
  // The numbers run on without a gap: with three fixes the departure is waypoint.0, the fixes are
  // 1 to 3 and the destination is 4; without fixes the destination is 1.
  long long n = 1;
  for (const PlanFix& fix : plan.fixes) {
    out.push_back("waypoint." + std::to_string(n) + "=" +
                  MakeWaypointText(Fs9Field(fix.name), "I", FixPosition(fix), 0) + ",");
    ++n;
  }
  out.push_back("waypoint." + std::to_string(n) + "=" + Fs9Field(plan.destinationCode) + ", A, " +
                AirportPosition(airports.destination) + ",");
}

Lines MakePln(const Plan& plan, const PlanAirports& airports) {
  // Cleaned once here, as both codes recur in the title, description and id lines.
  const std::string dep = Fs9Field(plan.departureCode);
  const std::string dest = Fs9Field(plan.destinationCode);
  Lines out{"[flightplan]"};
  out.push_back("title=" + dep + " to " + dest);
  out.push_back("description=" + dep + ", " + dest);
  out.push_back("type=IFR");
  out.push_back(IsHighAltitude(plan) ? "routetype=3" : "routetype=2");
  // A .route may give no cruise altitude: the line is left out rather than one made up.
  if (!plan.cruise.empty()) out.push_back("cruising_altitude=" + Fs9Field(plan.cruise));
  out.push_back("departure_id=" + dep + ", " + AirportPosition(airports.departure));
  out.push_back("departure_position=" + Fs9Field(plan.departureRunway));
  out.push_back("destination_id=" + dest + ", " + AirportPosition(airports.destination));
  out.push_back("departure_name=" + Fs9Field(airports.departure.name));
  out.push_back("destination_name=" + Fs9Field(airports.destination.name));
  AddWaypointLines(plan, airports, out);
  return out;
}

}  // namespace

ConvertedPlan ConvertFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath) {
  return WhileReading(planPath, [&] {
    const Plan plan = ReadPlanFile(fs, planPath);
    const PlanAirports airports = LookupPlanAirports(plan, lookupRoute);
    ConvertedPlan converted{MakePln(plan, airports), {}};
    converted.report.farAirports = FarAirports(plan, airports);
    return converted;
  });
}

}  // namespace korvalin
