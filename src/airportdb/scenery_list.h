#pragma once
#include <cstdint>
#include <string>

#include "common/simulator.h"
#include "common/text_lines.h"

namespace korvalin {

class FileSystem;

std::string SceneryCfgPath(const SimFolders& folders, Sim sim);

// The highest area number of the "[Area." header lines (trailing blanks ignored, the
// last character, normally "]", dropped).
int32_t GetLastAreaNumber(const Lines& cfgLines);

// The "Local" folders of the active areas ("Active" exactly "TRUE"), highest layer first.
Lines SceneryFolders(FileSystem& fs, const SimFolders& folders, Sim sim);
// Writes SceneryFolders to the scenery list file of the data folder.
void WriteSceneryList(FileSystem& fs, const SimFolders& folders, Sim sim);

}  // namespace korvalin
