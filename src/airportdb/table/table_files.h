#pragma once
#include <string>

#include "common/simulator.h"

namespace korvalin {

class FileSystem;

// The data files of each simulator, all in the data folder.
inline const char* TableFileName(Sim sim) { return SimulatorOf(sim).tableFile; }
inline const char* SceneryListFileName(Sim sim) { return SimulatorOf(sim).sceneryListFile; }

// True when the table file at `path` is missing or a lookup would refuse it at once: a
// foreign file, one of another format version, or a damaged header or top of the index.
// Rebuilding replaces such a file. A file that exists but cannot be read (locked, no
// permission) is not one a rebuild could replace: false, and the lookup says why.
bool TableNeedsBuilding(FileSystem& fs, const std::string& path);

}  // namespace korvalin
