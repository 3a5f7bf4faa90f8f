#pragma once
#include <string>

#include "common/simulator.h"
#include "conversion/flight_plan.h"

namespace korvalin {

// Reads an iFly plan (a .fltplan, or a .route by its extension) and writes FSX's XML
// flight plan (which Prepar3D loads too); on any failure nothing is written. The errors
// are those of ConvertFlightPlan. `names` is the text of the airport names `lookupRoute` gives: the
// table's, which a Prepar3D table keeps in UTF-8 already.
void ConvertFsxFlightPlan(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                          const std::string& plnPath, TableText names = TableText::Windows1252);
// The same conversion up to the plan's lines, which it leaves to the caller to write.
Lines ConvertFsxFlightPlanToLines(FileSystem& fs, const RouteLookup& lookupRoute, const std::string& planPath,
                                  TableText names = TableText::Windows1252);

}  // namespace korvalin
