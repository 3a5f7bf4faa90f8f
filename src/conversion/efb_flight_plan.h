#pragma once
#include <string>

#include "common/text_lines.h"

namespace korvalin {

class FileSystem;

// Reads an iFly plan (a .fltplan, or a .route by its extension) and makes the lines of the
// flight plan Flight Simulator 2024's EFB loads, which it leaves to the caller to write.
// That plan holds no airport positions or names, so no table is needed: the errors are
// those of reading the plan. Every text is written in plain ASCII.
Lines ConvertEfbFlightPlanToLines(FileSystem& fs, const std::string& planPath);

}  // namespace korvalin
