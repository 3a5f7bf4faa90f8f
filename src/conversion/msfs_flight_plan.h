#pragma once
#include <string>

#include "conversion/converted_plan.h"
#include "conversion/plan.h"

namespace korvalin {

class FileSystem;

// Reads an iFly plan (a .fltplan, or a .route by its extension) and makes the lines of the
// flight plan Flight Simulator 2020 saves from its World Map, which it leaves to the caller
// to write. The errors are those of ConvertFlightPlanToLines. The airport names
// `lookupRoute` gives are UTF-8, as an MSFS table keeps them; every text is written in
// plain ASCII. Each fix is matched to the simulator's own through `lookupFixes`
// (AddFixWaypoint).
ConvertedPlan ConvertMsfsFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const FixLookup& lookupFixes,
                                           const std::string& planPath);

}  // namespace korvalin
