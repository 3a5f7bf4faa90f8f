#include "conversion/fsx_flight_plan.h"

#include "common/error.h"
#include "common/windows_1252_text.h"
#include "conversion/coord_text.h"
#include "conversion/lla_text.h"
#include "conversion/plan_head.h"
#include "conversion/xml_lines.h"
#include "platform/line_files.h"

namespace korvalin {
namespace {

// The plan's texts are 8-bit Windows text, and so are the names of a table that keeps the
// scenery's bytes; the document is UTF-8.
std::string Utf8(const std::string& text) { return Windows1252ToUtf8(text); }
std::string NameUtf8(const std::string& name, TableText names) { return names == TableText::Utf8 ? name : Utf8(name); }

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
  xml.Open("ATCWaypoint", {{"id", Utf8(w.ident)}});
  xml.Leaf("ATCWaypointType", w.type);
  xml.LeafKeepingQuotes("WorldPosition", w.position);
  if (!w.airway.empty()) xml.Leaf("ATCAirway", Utf8(w.airway));
  xml.Open("ICAO");
  xml.Leaf("ICAOIdent", Utf8(w.ident));
  xml.Close();
  xml.Close();
}

// The departure, every named fix of the plan from line 17 on, the destination.
void AddWaypoints(XmlLines& xml, const Lines& plan, const PlanHead& head) {
  AddWaypoint(xml, {head.departureCode, "Airport", AirportLla(head.departure), ""});
  for (const PlanWaypoint& w : ReadPlanWaypoints(plan)) {
    const PlanPosition p = ParseWaypointPosition(w.name, w.position);
    // The plan marks a leg flown straight to the fix "DIRECT"; any other word names the airway.
    const std::string airway = w.airway == "DIRECT" ? "" : w.airway;
    AddWaypoint(xml, {w.name, "Intersection", LlaText(p.lat, p.lon, 0), airway});
  }
  AddWaypoint(xml, {head.destinationCode, "Airport", AirportLla(head.destination), ""});
}

void AddPlanHead(XmlLines& xml, const PlanHead& head, TableText names) {
  const std::string dep = Utf8(head.departureCode);
  const std::string dest = Utf8(head.destinationCode);
  xml.Leaf("Title", dep + " to " + dest);
  xml.Leaf("FPType", "IFR");
  xml.Leaf("RouteType", head.highAltitude ? "HighAlt" : "LowAlt");
  xml.Leaf("CruisingAlt", head.cruise);
  xml.Leaf("DepartureID", dep);
  xml.LeafKeepingQuotes("DepartureLLA", AirportLla(head.departure));
  xml.Leaf("DestinationID", dest);
  xml.LeafKeepingQuotes("DestinationLLA", AirportLla(head.destination));
  xml.Leaf("Descr", dep + ", " + dest);
  if (!head.departurePosition.empty()) xml.Leaf("DeparturePosition", Utf8(head.departurePosition));
  xml.Leaf("DepartureName", NameUtf8(head.departure.name, names));
  xml.Leaf("DestinationName", NameUtf8(head.destination.name, names));
  xml.Open("AppVersion");
  xml.Leaf("AppVersionMajor", "10");
  xml.Leaf("AppVersionBuild", "61472");
  xml.Close();
}

Lines MakeFsxPln(const Lines& plan, const RouteLookup& lookupRoute, TableText names) {
  const PlanHead head = ReadPlanHead(plan, lookupRoute);
  XmlLines xml;
  xml.Open("SimBase.Document", {{"Type", "AceXML"}, {"version", "1,0"}});
  xml.Leaf("Descr", "AceXML Document");
  xml.Open("FlightPlan.FlightPlan");
  AddPlanHead(xml, head, names);
  AddWaypoints(xml, plan, head);
  xml.Close();
  xml.Close();
  return xml.Text();
}

}  // namespace

Lines ConvertFsxFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                                  TableText names) {
  return WhileReading(planPath, [&] { return MakeFsxPln(LoadPlan(fs, planPath), lookupRoute, names); });
}

void ConvertFsxFlightPlan(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                          const std::string& plnPath, TableText names) {
  // The pilot's own link to a PLN stays a link.
  SaveLines(fs, plnPath, ConvertFsxFlightPlanToLines(fs, lookupRoute, planPath, names), LinkRule::FollowOwnLink);
}

}  // namespace korvalin
