#pragma once
#include <string>

#include "common/text_lines.h"
#include "conversion/plan.h"

namespace korvalin {

class FileSystem;

// Reads an iFly plan (a .fltplan, or a .route by its extension) and writes the flight plan
// Flight Simulator 2020 saves from its World Map; on any failure nothing is written. The
// errors are those of ConvertFlightPlan. The airport names `lookupRoute` gives are UTF-8,
// as an MSFS table keeps them; every text is written in plain ASCII.
void ConvertMsfsFlightPlan(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                           const std::string& plnPath);
// The same conversion up to the plan's lines, which it leaves to the caller to write.
Lines ConvertMsfsFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath);

}  // namespace korvalin
