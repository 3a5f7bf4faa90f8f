/*
 * Writes one fix of a route as an ATCWaypoint element of an XML plan. AddFixWaypoint takes ident,
 * type and position from the matched table row, and hands a fix without a match to
 * AddUserWaypoint, which works from the plan's own data. Both close every element they open, so
 * the caller's nesting is unchanged.
 */
#include "conversion/fix_waypoint.h"

#include <cstdlib>

#include "conversion/distance.h"
#include "conversion/lla_text.h"

namespace korvalin {

const char* FixTypeName(FixKind kind) {
  switch (kind) {
    case FixKind::Vor: return "VOR";
    case FixKind::Ndb: return "NDB";
    case FixKind::Waypoint: return "Intersection";
  }
  // A kind outside the three cases ends the program, so no caller gets a wrong type name.
  std::abort();
}

void AddUserWaypoint(XmlLines& xml, const PlanFix& fix, const std::string& name) {
  const PlanPosition& p = FixPosition(fix);
  xml.Open("ATCWaypoint", {{"id", name}});
  xml.Leaf("ATCWaypointType", "User");
  xml.LeafKeepingQuotes("WorldPosition", LlaText(p.lat, p.lon, 0));
  xml.Open("ICAO");
  xml.Leaf("ICAOIdent", name);
  xml.Close();
  xml.Close();
}

void AddFixWaypoint(XmlLines& xml, const PlanFix& fix, const std::string& name, const std::string& airway) {
  // Must come first: the next line dereferences the match.
  if (!fix.match) return AddUserWaypoint(xml, fix, name);
  const FixRow& row = *fix.match;
  const PlanPosition at = PositionOf(row);
  xml.Open("ATCWaypoint", {{"id", row.ident}});
  xml.Leaf("ATCWaypointType", FixTypeName(row.kind));
  xml.LeafKeepingQuotes("WorldPosition", LlaText(at.lat, at.lon, 0));
  if (!airway.empty()) xml.Leaf("ATCAirway", airway);
  xml.Open("ICAO");
  xml.Leaf("ICAORegion", row.region);
  xml.Leaf("ICAOIdent", row.ident);
  if (!row.airport.empty()) xml.Leaf("ICAOAirport", row.airport);
  xml.Close();
  xml.Close();
}

}  // namespace korvalin
