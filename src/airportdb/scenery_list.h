#pragma once
#include <cstdint>
#include <string>

#include "airportdb/sim_folders.h"
#include "common/text_lines.h"

namespace korvalin {

class FileSystem;
class IniFile;

std::string SceneryCfgPath(const SimFolders& folders, Sim sim);

// The highest area number of the "[Area." header lines (trailing blanks ignored, the
// last character, normally "]", dropped).
int32_t GetLastAreaNumber(const Lines& cfgLines);
// Active areas ("Active" exactly "TRUE") among the numbers from `last` down to 1.
int CountActiveAreas(const IniFile& cfg, int32_t last);

// The "Local" folders of the active areas, highest layer first.
Lines SceneryFolders(FileSystem& fs, const SimFolders& folders, Sim sim);
// Writes SceneryFolders to the scenery list file of the data folder.
void MakeScenList(FileSystem& fs, const SimFolders& folders, Sim sim);

}  // namespace korvalin
