#pragma once
#include <string>

#include "common/simulator.h"

namespace korvalin {

class FileSystem;

// Converts an iFly plan for `sim` with the airports of that simulator's table in
// `dataFolder`: FS9's .PLN for FS9, the XML plan for FSX. Nothing is written on failure.
void ConvertPlanWithTable(FileSystem& fs, Sim sim, const std::string& dataFolder, const std::string& planPath,
                          const std::string& plnPath);

}  // namespace korvalin
