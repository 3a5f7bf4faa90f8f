#pragma once
#include <string>

#include "conversion/converted_plan.h"

namespace korvalin {

class FileSystem;

// Reads an iFly plan (a .fltplan, or a .route by its extension) and makes the lines of the
// flight plan Flight Simulator 2024's EFB loads, which it leaves to the caller to write.
// That plan holds no airport positions or names, so no table is needed: the errors are
// those of reading the plan. Every text is written in plain ASCII. Each fix is matched
// through `lookupFixes` to the fixes of Flight Simulator 2020's data, which names the same
// facilities: the EFB finds a fix by its type, region and ident.
ConvertedPlan ConvertEfbFlightPlanToLines(FileSystem& fs, const FixLookup& lookupFixes, const std::string& planPath);

}  // namespace korvalin
