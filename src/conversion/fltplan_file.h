#pragma once
#include <string>

#include "common/text_lines.h"
#include "conversion/plan.h"

namespace korvalin {

class FileSystem;

// Field `field` (from 1) of line `line` (from 1); fields end at a comma. A field that runs
// to the end of the line without its comma is taken as far as it goes.
std::string GetPlanField(const Lines& plan, long long line, int field);

// The plan file's name without its folder, as the messages about its content name it.
std::string PlanFileName(const std::string& planPath);
// Refuses a file as no iFly plan, naming it and saying what is wrong with it.
[[noreturn]] void ThrowNotAPlan(const std::string& planPath, const std::string& what);

// The .fltplan's lines, checked for what every conversion reads before it looks anything
// up: a file that is not an iFly plan (another text, an empty or binary file) is refused
// with a message that names the file and says what is wrong with it.
Lines LoadPlan(FileSystem& fs, const std::string& planPath);

// An iFly .fltplan: lines 1 to 4 the airports, the departure runway and the cruise, a
// named fix on every line from 17 on (a line without a name is no fix). A fix's bad
// position is kept for the writers to raise (PlanFix::positionError).
Plan ReadFltplan(FileSystem& fs, const std::string& planPath);

}  // namespace korvalin
