#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/airport_row.h"
#include "common/fix_row.h"
#include "conversion/coord_text.h"

namespace korvalin {

// The bytes of a plan's texts: the .fltplan's are 8-bit Windows text; a .route may be
// either.
enum class PlanText { Windows1252, Utf8 };

// What a plan tells of a fix's kind. The .route's frequency says VOR or NDB, and its
// empty frequency a fix that is neither; the .fltplan says at most that a fix is a radio
// navaid, when it gives the station's name beside its ident.
enum class FixHint : uint8_t { None, Vor, Ndb, Navaid, Waypoint };

// A named fix of the route.
struct PlanFix {
  std::string airway;  // the airway that leads to the fix; empty for a direct leg
  std::string name;    // the fix's ident
  PlanPosition position;
  FixHint hint = FixHint::None;
  // The simulator's own fix it was matched to (MatchPlanFixes); none when unmatched or
  // not looked up, and then the fix is written as a user waypoint at `position`.
  std::optional<FixRow> match;
  // Why the plan's text gives no position, when it does not. The .fltplan has always been
  // looked up before its fixes were read, so a plan with an unknown airport and a bad fix
  // names the airport; the writers raise this when they reach the fix (FixPosition).
  std::string positionError;
};

// An iFly plan of either kind, as every flight plan we write takes it.
struct Plan {
  std::string departureCode;
  std::string destinationCode;
  std::string departureRunway;  // as written ("25C", " 07R "); empty when the plan names none
  std::string cruise;           // feet, as written; empty when the plan gives none
  std::vector<PlanFix> fixes;
  PlanText text = PlanText::Windows1252;
};

// One of the plan's texts in UTF-8.
std::string PlanTextUtf8(const Plan& plan, const std::string& text);

using RouteLookup = std::function<Route(const std::string& depCode, const std::string& destCode)>;

// The two airports of a plan, both found.
struct PlanAirports {
  AirportRow departure;
  AirportRow destination;
};

// Looks up the plan's two airports; one the table does not hold stops it with a message
// naming its end and its code.
PlanAirports LookupPlanAirports(const Plan& plan, const RouteLookup& lookupRoute);

// The fix's position; the error its text gave, if any.
const PlanPosition& FixPosition(const PlanFix& fix);

// The cruise altitude in feet; none when the plan gives none. The readers let through only
// a whole 32-bit number.
std::optional<int32_t> CruiseFeet(const Plan& plan);
// Cruise at 18000 ft or more: the high-altitude airways.
bool IsHighAltitude(const Plan& plan);

// A runway as the MSFS plans name it: its number without leading zeros and the word for
// its letter ("LEFT", "RIGHT", "CENTER"; empty for none).
struct RunwayName {
  std::string number;
  std::string designator;
};
// "07R", " 25C ", "9", "RW25L": a number from 1 to 36 with an optional L, R or C; none
// for anything else (a parking place, a helipad), which no MSFS plan can name as a runway.
std::optional<RunwayName> ReadRunwayName(const std::string& text);

}  // namespace korvalin
