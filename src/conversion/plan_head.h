#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/airport_row.h"
#include "common/text_lines.h"
#include "conversion/flight_plan.h"

namespace korvalin {

// What every flight plan we write takes from the first four lines of an iFly plan, with
// the airports of its two ends.
struct PlanHead {
  std::string departureCode;      // line 1
  std::string destinationCode;    // line 2
  std::string departurePosition;  // line 3, as written
  std::string cruise;             // line 4, as written; it reads as an integer
  bool highAltitude = false;      // cruise at 18000 ft or more: the high-altitude airways
  AirportRow departure;
  AirportRow destination;
};

class FileSystem;

// The plan's lines, checked for what every conversion reads before it looks anything up:
// a file that is not an iFly plan (another text, an empty or binary file) is refused with
// a message that names the file and says what is wrong with it.
Lines LoadPlan(FileSystem& fs, const std::string& planPath);

// Reads lines 1, 2 and 4, looks up the two airports, then reads line 3: in that order, so
// a short plan names the first line it lacks. An airport the table does not hold stops it
// with a message naming its end and its code.
PlanHead ReadPlanHead(const Lines& plan, const RouteLookup& lookupRoute);

// A named fix of the plan, from line 17 on; a line without a name is no fix.
struct PlanWaypoint {
  std::string airway;    // field 1: the airway that leads to the fix, "DIRECT" or empty
  std::string name;      // field 3
  std::string position;  // field 5, unparsed: each format reports a bad one as it reaches it
};

std::vector<PlanWaypoint> ReadPlanWaypoints(const Lines& plan);

}  // namespace korvalin
