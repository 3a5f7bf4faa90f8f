#include "conversion/msfs_flight_plan.h"

#include <optional>

#include "common/ascii_fold.h"
#include "common/error.h"
#include "conversion/fix_waypoint.h"
#include "conversion/lla_text.h"
#include "conversion/msfs_plan_parts.h"
#include "conversion/plan_file.h"
#include "conversion/xml_lines.h"

namespace korvalin {
namespace {

std::string AirportLla(const AirportRow& p) {
  return LlaText(RawLatToDegrees(static_cast<uint32_t>(p.lat)), RawLonToDegrees(static_cast<uint32_t>(p.lon)), p.alt);
}

// The simulator titles its plans with the airports' names; a name with nothing left in
// ASCII gives way to the code.
std::string AirportTitle(const AirportRow& airport, const std::string& code) {
  std::string name = FoldToAscii(airport.name);
  return name.empty() ? code : name;
}

// As the simulator writes an airport: its code as the id, its ICAO block without the
// region, which is not reliable for airports and garbles the plan when wrong.
void AddAirport(XmlLines& xml, const std::string& code, const AirportRow& airport,
                const std::optional<RunwayName>& runway) {
  xml.Open("ATCWaypoint", {{"id", code}});
  xml.Leaf("ATCWaypointType", "Airport");
  xml.LeafKeepingQuotes("WorldPosition", AirportLla(airport));
  if (runway) AddRunwayElements(xml, *runway);
  xml.Open("ICAO");
  xml.Leaf("ICAOIdent", code);
  xml.Close();
  xml.Close();
}

struct Ends {
  std::string dep;  // the codes in ASCII
  std::string dest;
  std::optional<RunwayName> runway;
};

void AddPlanHead(XmlLines& xml, const Plan& plan, const PlanAirports& airports, const Ends& ends) {
  const std::string title =
      AirportTitle(airports.departure, ends.dep) + " to " + AirportTitle(airports.destination, ends.dest);
  xml.Leaf("Title", title);
  xml.Leaf("FPType", "IFR");
  xml.Leaf("RouteType", IsHighAltitude(plan) ? "HighAlt" : "LowAlt");
  // A .route may give no cruise altitude: the element is left out rather than one made up.
  if (const std::optional<int32_t> cruise = CruiseFeet(plan)) xml.Leaf("CruisingAlt", CruiseText(*cruise));
  xml.Leaf("DepartureID", ends.dep);
  xml.LeafKeepingQuotes("DepartureLLA", AirportLla(airports.departure));
  xml.Leaf("DestinationID", ends.dest);
  xml.LeafKeepingQuotes("DestinationLLA", AirportLla(airports.destination));
  xml.Leaf("Descr", title);
  // Only a runway: a parking name may keep the simulator from loading the plan at all.
  if (ends.runway) xml.Leaf("DeparturePosition", ends.runway->number + ends.runway->designator.substr(0, 1));
  xml.Leaf("DepartureName", FoldToAscii(airports.departure.name));
  xml.Leaf("DestinationName", FoldToAscii(airports.destination.name));
  xml.Open("AppVersion");
  xml.Leaf("AppVersionMajor", "11");
  xml.Leaf("AppVersionBuild", "282174");
  xml.Close();
}

Lines MakeMsfsPln(const Plan& plan, const PlanAirports& airports) {
  const Ends ends{AsciiPlanText(plan, plan.departureCode), AsciiPlanText(plan, plan.destinationCode),
                  ReadRunwayName(plan.departureRunway)};
  XmlLines xml(AfterDeclaration::EmptyLine);
  xml.Open("SimBase.Document", {{"Type", "AceXML"}, {"version", "1,0"}});
  xml.Leaf("Descr", "AceXML Document");
  xml.Open("FlightPlan.FlightPlan");
  AddPlanHead(xml, plan, airports, ends);
  // The departure carries its runway, as in the plans the simulator saves.
  AddAirport(xml, ends.dep, airports.departure, ends.runway);
  for (size_t i = 0; i < plan.fixes.size(); ++i) {
    const PlanFix& fix = plan.fixes[i];
    AddFixWaypoint(xml, fix, AsciiFixName(plan, fix, i + 1), AsciiPlanText(plan, fix.airway));
  }
  AddAirport(xml, ends.dest, airports.destination, std::nullopt);
  xml.Close();
  xml.Close();
  return xml.Text();
}

}  // namespace

ConvertedPlan ConvertMsfsFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const FixLookup& lookupFixes,
                                           const std::string& planPath) {
  return WhileReading(planPath, [&] {
    Plan plan = ReadPlanFile(fs, planPath);
    const PlanAirports airports = LookupPlanAirports(plan, lookupRoute);
    ConversionReport report{MatchPlanFixes(plan, lookupFixes), FarAirports(plan, airports)};
    return ConvertedPlan{MakeMsfsPln(plan, airports), std::move(report)};
  });
}

}  // namespace korvalin
