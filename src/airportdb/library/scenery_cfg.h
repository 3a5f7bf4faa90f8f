#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/simulator.h"
#include "common/text_lines.h"

namespace korvalin {

class FileSystem;

// The scenery.cfg of FS9, FSX and Prepar3D: where it lies and its active areas.
std::string SceneryCfgPath(const SimFolders& folders, Sim sim);

// The highest area number of the "[Area." header lines (trailing blanks ignored, the
// last character, normally "]", dropped). Throws, naming `cfgPath`, when no header holds
// a number (Fault::NoSceneryArea, Fault::NoAreaNumber).
int32_t GetLastAreaNumber(const Lines& cfgLines, const std::string& cfgPath);

// An active area of scenery.cfg ("Active" exactly "TRUE"); a layer missing or not a
// number is -1.
struct CfgArea {
  int32_t number = 0;
  int32_t layer = -1;
  std::string local;
};
// The active areas of the text of the scenery.cfg at `path`, highest number first; throws
// as GetLastAreaNumber does.
std::vector<CfgArea> ActiveAreas(const std::string& bytes, const std::string& path);

// The "Local" folders of the active areas ("Active" exactly "TRUE"), highest layer first.
Lines SceneryFolders(FileSystem& fs, const SimFolders& folders, Sim sim);
}  // namespace korvalin
