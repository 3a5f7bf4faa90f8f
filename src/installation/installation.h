#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "airportdb/sim_folders.h"

namespace korvalin {

class FileSystem;
class Registry;
class Shell;

// The folders the program works with, found once at start-up.
struct InstallPaths {
  std::string MyDocsPath;      // ends with "\"
  std::string CommonDataPath;  // ends with "\"
  std::string FS9Path;         // ends with "\", or empty
  std::string FSXPath;         // exactly as the registry holds it, or empty
  std::string FS9PlnPath;
  std::string FSXPlnPath;
  std::string DataFolder;
  // One byte per aircraft (737NG, 747-400, 737NGX, 747-400X): 0 when its plan folder is
  // missing, else 1, 2, 3, 4.
  std::array<uint8_t, 4> AircraftState{};

  SimFolders Sim() const { return {FS9Path, FSXPath, CommonDataPath, DataFolder}; }
};

extern const char kFs9Key[];
extern const char kFsxKey[];

std::string GetSpecialFolder(Shell& shell, int csidl);
std::pair<std::string, std::string> GetSimRegKeys();
std::pair<std::string, std::string> ReadSimRoots(Registry& registry);
void WriteSimRoot(InstallPaths& paths, Registry& registry, Sim sim, const std::string& folder);
void CheckAircraftFolders(InstallPaths& paths, FileSystem& fs);
std::pair<std::string, std::string> FindPlnFolders(const InstallPaths& paths, Registry& registry, FileSystem& fs);
void InitPaths(InstallPaths& paths, Registry& registry, Shell& shell, FileSystem& fs);
// Whether `folder` holds the simulator's marker files.
bool IsSimRoot(FileSystem& fs, Sim sim, const std::string& folder);

}  // namespace korvalin
