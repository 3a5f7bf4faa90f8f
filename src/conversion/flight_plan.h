#pragma once
#include <string>

#include "common/text_lines.h"
#include "conversion/plan.h"

namespace korvalin {

class FileSystem;

// Reads an iFly plan (a .fltplan, or a .route by its extension) and writes the FS9 .PLN;
// on any failure nothing is written.
void ConvertFlightPlan(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                       const std::string& plnPath);
// The same conversion up to the .PLN's lines, which it leaves to the caller to write (or,
// in a dry run, not to write).
Lines ConvertFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath);

}  // namespace korvalin
