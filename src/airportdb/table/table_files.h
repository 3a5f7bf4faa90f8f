#pragma once
#include <memory>
#include <string>

#include "common/simulator.h"

namespace korvalin {

class FileLock;
class FileSystem;

// The data files of each simulator, all in the data folder.
inline const char* TableFileName(Sim sim) { return SimulatorOf(sim).tableFile; }
inline const char* SceneryListFileName(Sim sim) { return SimulatorOf(sim).sceneryListFile; }

// True when the table file at `path` is missing or a lookup would refuse it at once: a
// foreign file, one of another format version, or a damaged header or top of the index.
// Rebuilding replaces such a file. A file that exists but cannot be read (locked, no
// permission) is not one a rebuild could replace: false, and the lookup says why.
bool TableNeedsBuilding(FileSystem& fs, const std::string& path);

// The lock of `sim`'s table and scenery list in `dataFolder`, which every write of them
// holds from its reading of the library to its last replacement, so that two builds (or a
// build and a scenery list) of one simulator never interleave, in one process or in two.
// It is the file "<table file>.lock", left in place; a simulator without a table has none
// (null). Fails with an Io error saying that
// another build is running when one holds it, and as FileSystem::TryLock otherwise.
std::unique_ptr<FileLock> LockTableFiles(FileSystem& fs, const std::string& dataFolder, Sim sim);

}  // namespace korvalin
