#pragma once
#include <string>

#include "conversion/flight_plan.h"

namespace korvalin {

// Reads an iFly .fltplan and writes FSX's XML flight plan (which Prepar3D and Flight
// Simulator 2020 load too); on any failure nothing is written. The errors are those of
// ConvertFlightPlan.
void ConvertFsxFlightPlan(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                          const std::string& plnPath);
// The same conversion up to the plan's lines, which it leaves to the caller to write.
Lines ConvertFsxFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath);

}  // namespace korvalin
