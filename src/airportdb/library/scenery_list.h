#pragma once
#include <string>
#include <vector>

#include "common/simulator.h"

namespace korvalin {

class FileSystem;

// Writes the scenery list file of the data folder: SceneryFolders for FS9 and FSX, the
// lines of the scenery library for a simulator that reads add-on packages, and
// MsfsPackageLines for one whose root is its packages folder, as its build lists them.
// Returns the warnings of reading that library or those packages.
std::vector<std::string> WriteSceneryList(FileSystem& fs, const SimFolders& folders, Sim sim);

}  // namespace korvalin
