#pragma once
#include <string>

#include "conversion/plan.h"
#include "conversion/xml_lines.h"

namespace korvalin {

// A fix as a user waypoint at the plan's position, with its ident alone in the ICAO block:
// how every simulator's plan takes a fix its navigation data does not name.
void AddUserWaypoint(XmlLines& xml, const PlanFix& fix, const std::string& name);

// The ATCWaypointType of a simulator's fix: "VOR", "NDB", "Intersection".
const char* FixTypeName(FixKind kind);

// A fix of the route as FSX, Prepar3D and Flight Simulator 2020 save it. A matched fix:
// its ident as id, its type, the position of the simulator's fix, the airway, and an ICAO
// block of region, ident and, for a terminal fix, its airport, which is how the simulator
// finds it. An unmatched one: a user waypoint at the plan's position, on no airway, with
// its ident alone in the ICAO block; without that block the simulator has put such points
// at the North Pole when other navigation data was installed. `name` and `airway` are the
// plan's texts as the document takes them.
void AddFixWaypoint(XmlLines& xml, const PlanFix& fix, const std::string& name, const std::string& airway);

}  // namespace korvalin
