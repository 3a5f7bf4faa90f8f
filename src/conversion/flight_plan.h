#pragma once
#include <string>

#include "conversion/converted_plan.h"
#include "conversion/plan.h"

namespace korvalin {

class FileSystem;

// Reads an iFly plan (a .fltplan, or a .route by its extension) and makes the lines of the
// FS9 .PLN, which it leaves to the caller to write (or, in a dry run, not to write). A
// plan that cannot be read, an airport the lookup does not find or a field that does not
// fit fails with the message the pilot reads. FS9 places every fix by its position
// alone: the report tells only of airports far from the route.
ConvertedPlan ConvertFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath);

}  // namespace korvalin
