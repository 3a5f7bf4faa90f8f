#include "conversion/fsx_flight_plan.h"

#include "common/error.h"
#include "common/windows_1252_text.h"
#include "conversion/coord_text.h"
#include "conversion/fix_waypoint.h"
#include "conversion/lla_text.h"
#include "conversion/plan_file.h"
#include "conversion/xml_lines.h"

namespace korvalin {
namespace {

// The .fltplan's texts are 8-bit Windows text, and so are the names of a table that keeps
// the scenery's bytes; the document is UTF-8.
std::string NameUtf8(const std::string& name, TableText names) {
  return names == TableText::Utf8 ? name : Windows1252ToUtf8(name);
}

std::string AirportLla(const AirportRow& p) {
  return LlaText(RawLatToDegrees(static_cast<uint32_t>(p.lat)), RawLonToDegrees(static_cast<uint32_t>(p.lon)), p.alt);
}

// An airport as the simulator names it: by its ident alone, without a region.
void AddAirport(XmlLines& xml, const std::string& code, const AirportRow& airport) {
  xml.Open("ATCWaypoint", {{"id", code}});
  xml.Leaf("ATCWaypointType", "Airport");
  xml.LeafKeepingQuotes("WorldPosition", AirportLla(airport));
  xml.Open("ICAO");
  xml.Leaf("ICAOIdent", code);
  xml.Close();
  xml.Close();
}

// The departure, every fix of the plan, the destination.
void AddWaypoints(XmlLines& xml, const Plan& plan, const PlanAirports& airports) {
  AddAirport(xml, PlanTextUtf8(plan, plan.departureCode), airports.departure);
  for (const PlanFix& fix : plan.fixes)
    AddFixWaypoint(xml, fix, PlanTextUtf8(plan, fix.name), PlanTextUtf8(plan, fix.airway));
  AddAirport(xml, PlanTextUtf8(plan, plan.destinationCode), airports.destination);
}

void AddPlanHead(XmlLines& xml, const Plan& plan, const PlanAirports& airports, TableText names) {
  const std::string dep = PlanTextUtf8(plan, plan.departureCode);
  const std::string dest = PlanTextUtf8(plan, plan.destinationCode);
  xml.Leaf("Title", dep + " to " + dest);
  xml.Leaf("FPType", "IFR");
  xml.Leaf("RouteType", IsHighAltitude(plan) ? "HighAlt" : "LowAlt");
  // A .route may give no cruise altitude: the element is left out rather than one made up.
  if (!plan.cruise.empty()) xml.Leaf("CruisingAlt", plan.cruise);
  xml.Leaf("DepartureID", dep);
  xml.LeafKeepingQuotes("DepartureLLA", AirportLla(airports.departure));
  xml.Leaf("DestinationID", dest);
  xml.LeafKeepingQuotes("DestinationLLA", AirportLla(airports.destination));
  xml.Leaf("Descr", dep + ", " + dest);
  if (!plan.departureRunway.empty()) xml.Leaf("DeparturePosition", PlanTextUtf8(plan, plan.departureRunway));
  xml.Leaf("DepartureName", NameUtf8(airports.departure.name, names));
  xml.Leaf("DestinationName", NameUtf8(airports.destination.name, names));
  xml.Open("AppVersion");
  xml.Leaf("AppVersionMajor", "10");
  xml.Leaf("AppVersionBuild", "61472");
  xml.Close();
}

Lines MakeFsxPln(const Plan& plan, const PlanAirports& airports, TableText names) {
  XmlLines xml;
  xml.Open("SimBase.Document", {{"Type", "AceXML"}, {"version", "1,0"}});
  xml.Leaf("Descr", "AceXML Document");
  xml.Open("FlightPlan.FlightPlan");
  AddPlanHead(xml, plan, airports, names);
  AddWaypoints(xml, plan, airports);
  xml.Close();
  xml.Close();
  return xml.Text();
}

}  // namespace

ConvertedPlan ConvertFsxFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const FixLookup& lookupFixes,
                                          const std::string& planPath, TableText names) {
  return WhileReading(planPath, [&] {
    Plan plan = ReadPlanFile(fs, planPath);
    const PlanAirports airports = LookupPlanAirports(plan, lookupRoute);
    ConversionReport report{MatchPlanFixes(plan, lookupFixes), FarAirports(plan, airports)};
    return ConvertedPlan{MakeFsxPln(plan, airports, names), std::move(report)};
  });
}

}  // namespace korvalin
