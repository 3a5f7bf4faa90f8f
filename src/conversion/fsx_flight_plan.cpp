#include "conversion/fsx_flight_plan.h"

#include "common/error.h"
#include "common/windows_1252_text.h"
#include "conversion/coord_text.h"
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

struct Waypoint {
  std::string ident;
  const char* type;
  std::string position;  // LLA text
  std::string airway;    // empty for none
};

void AddWaypoint(XmlLines& xml, const Waypoint& w) {
  xml.Open("ATCWaypoint", {{"id", w.ident}});
  xml.Leaf("ATCWaypointType", w.type);
  xml.LeafKeepingQuotes("WorldPosition", w.position);
  if (!w.airway.empty()) xml.Leaf("ATCAirway", w.airway);
  xml.Open("ICAO");
  xml.Leaf("ICAOIdent", w.ident);
  xml.Close();
  xml.Close();
}

// The departure, every fix of the plan, the destination.
void AddWaypoints(XmlLines& xml, const Plan& plan, const PlanAirports& airports) {
  AddWaypoint(xml, {PlanTextUtf8(plan, plan.departureCode), "Airport", AirportLla(airports.departure), ""});
  for (const PlanFix& fix : plan.fixes) {
    const PlanPosition& p = FixPosition(fix);
    AddWaypoint(
        xml, {PlanTextUtf8(plan, fix.name), "Intersection", LlaText(p.lat, p.lon, 0), PlanTextUtf8(plan, fix.airway)});
  }
  AddWaypoint(xml, {PlanTextUtf8(plan, plan.destinationCode), "Airport", AirportLla(airports.destination), ""});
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

Lines MakeFsxPln(const Plan& plan, const RouteLookup& lookupRoute, TableText names) {
  const PlanAirports airports = LookupPlanAirports(plan, lookupRoute);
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

Lines ConvertFsxFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                                  TableText names) {
  return WhileReading(planPath, [&] { return MakeFsxPln(ReadPlanFile(fs, planPath), lookupRoute, names); });
}

}  // namespace korvalin
