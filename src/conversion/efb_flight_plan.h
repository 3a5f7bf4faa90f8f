#pragma once
#include <string>

#include "common/text_lines.h"

namespace korvalin {

class FileSystem;

// Reads an iFly plan (a .fltplan, or a .route by its extension) and writes the flight plan
// Flight Simulator 2024's EFB loads; on any failure nothing is written. That plan holds no
// airport positions or names, so no table is needed: the errors are those of reading the
// plan and writing the file. Every text is written in plain ASCII.
void ConvertEfbFlightPlan(FileSystem& fs, const std::string& planPath, const std::string& plnPath);
// The same conversion up to the plan's lines, which it leaves to the caller to write.
Lines ConvertEfbFlightPlanToLines(FileSystem& fs, const std::string& planPath);

}  // namespace korvalin
