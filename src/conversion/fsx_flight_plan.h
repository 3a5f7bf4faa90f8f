#pragma once
#include <string>

#include "common/simulator.h"
#include "conversion/converted_plan.h"
#include "conversion/flight_plan.h"

namespace korvalin {

// Reads an iFly plan (a .fltplan, or a .route by its extension) and makes the lines of
// FSX's XML flight plan (which Prepar3D loads too), which it leaves to the caller to write.
// The errors are those of ConvertFlightPlanToLines. `names` is the text of the airport names
// `lookupRoute` gives: the table's, which a Prepar3D table keeps in UTF-8 already. Each fix
// is matched to the simulator's own through `lookupFixes` (AddFixWaypoint).
ConvertedPlan ConvertFsxFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const FixLookup& lookupFixes,
                                          const std::string& planPath, TableText names = TableText::Windows1252);

}  // namespace korvalin
