#include "conversion/efb_flight_plan.h"

#include <optional>

#include "common/error.h"
#include "conversion/fix_waypoint.h"
#include "conversion/msfs_plan_parts.h"
#include "conversion/plan_file.h"
#include "conversion/xml_lines.h"

namespace korvalin {
namespace {

// A matched fix as the EFB saves one: its type and an ICAO block of region and ident, no
// id and no position, which the EFB takes from its own data. The EFB's plans name no
// airport of a terminal fix there, nor an airway.
void AddFacility(XmlLines& xml, const FixRow& row) {
  xml.Open("ATCWaypoint");
  xml.Leaf("ATCWaypointType", FixTypeName(row.kind));
  xml.Open("ICAO");
  xml.Leaf("ICAORegion", row.region);
  xml.Leaf("ICAOIdent", row.ident);
  xml.Close();
  xml.Close();
}

// An unmatched fix as a user waypoint: its id, its position and an ICAO block with the
// ident alone. The EFB finds a navigation-data fix by its ident and region, which the iFly
// plan does not give: as an intersection the fix could be dropped or put at another fix of
// the same ident, while a user waypoint is placed exactly where the iFly plan says. A user
// waypoint lies on no airway, so none is written.
void AddFix(XmlLines& xml, const Plan& plan, const PlanFix& fix, size_t number) {
  if (fix.match) return AddFacility(xml, *fix.match);
  AddUserWaypoint(xml, fix, AsciiFixName(plan, fix, number));
}

void AddPlanHead(XmlLines& xml, const Plan& plan) {
  const std::string dep = AsciiPlanText(plan, plan.departureCode);
  const std::string dest = AsciiPlanText(plan, plan.destinationCode);
  xml.Leaf("DepartureID", dep);
  xml.Leaf("DestinationID", dest);
  xml.Leaf("Title", dep + " - " + dest);
  xml.Leaf("Descr", "Flight from " + dep + " to " + dest);
  xml.Leaf("FPType", "IFR");
  // The EFB loads a plan without one, and sets its own.
  if (const std::optional<int32_t> cruise = CruiseFeet(plan)) xml.Leaf("CruisingAlt", CruiseText(*cruise));
  xml.Open("AppVersion");
  xml.Leaf("AppVersionMajor", "12");
  xml.Leaf("AppVersionMinor", "1");
  xml.Leaf("AppVersionBuild", "282174");
  xml.Close();
  if (const std::optional<RunwayName> runway = ReadRunwayName(plan.departureRunway)) {
    xml.Open("DepartureDetails");
    AddRunwayElements(xml, *runway);
    xml.Close();
  }
}

Lines MakeEfbPln(const Plan& plan) {
  XmlLines xml(AfterDeclaration::EmptyLine);
  xml.Open("SimBase.Document");
  xml.Open("FlightPlan.FlightPlan");
  AddPlanHead(xml, plan);
  for (size_t i = 0; i < plan.fixes.size(); ++i) AddFix(xml, plan, plan.fixes[i], i + 1);
  xml.Close();
  xml.Close();
  return xml.Text();
}

}  // namespace

ConvertedPlan ConvertEfbFlightPlanToLines(FileSystem& fs, const FixLookup& lookupFixes, const std::string& planPath) {
  return WhileReading(planPath, [&] {
    Plan plan = ReadPlanFile(fs, planPath);
    ConversionReport report{MatchPlanFixes(plan, lookupFixes), {}};
    return ConvertedPlan{MakeEfbPln(plan), std::move(report)};
  });
}

}  // namespace korvalin
