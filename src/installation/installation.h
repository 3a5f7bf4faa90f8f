#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "common/simulator.h"

namespace korvalin {

class FileSystem;
class Registry;
class Shell;

// The folders the program works with, found once at start-up.
struct InstallPaths {
  std::string myDocsPath;      // ends with "\"
  std::string commonDataPath;  // ends with "\"
  std::string fs9Path;         // ends with "\", or empty
  std::string fsxPath;         // the boxed edition's exactly as the registry holds it, or empty
  bool fsxSteamEdition = false;  // fsxPath is the Steam Edition's
  std::string fs9PlnPath;
  std::string fsxPlnPath;
  std::string dataFolder;
  // One byte per row of kAircraftFolders: 0 when its plan folder is missing, else the
  // row's number from 1.
  std::array<uint8_t, 4> aircraftState{};

  SimFolders Folders() const { return {fs9Path, fsxPath, commonDataPath, dataFolder, fsxSteamEdition}; }
};

// The iFly aircraft and the plan folder of each below its simulator's root: 737NG and
// 747-400 for FS9, 737NGX and 747-400X for FSX.
struct AircraftFolder {
  Sim sim;
  const char* planFolder;
};
inline constexpr AircraftFolder kAircraftFolders[4] = {{Sim::FS9, "iFly\\737NG\\navdata\\FLTPLAN\\"},
                                                       {Sim::FS9, "iFly\\747-400\\navdata\\FLTPLAN\\"},
                                                       {Sim::FSX, "iFly\\737NG\\navdata\\FLTPLAN\\"},
                                                       {Sim::FSX, "iFly\\747-400\\navdata\\FLTPLAN\\"}};

// The class of the simulators' main window, FS9's and FSX's alike: while one is open the
// simulator runs and holds its scenery files.
inline constexpr char kSimulatorWindowClass[] = "FS98MAIN";

// The program's data folder (table, scenery lists, settings) lies below the common
// application data folder, in these two levels.
inline constexpr char kCompanyFolder[] = "Vornholt Soft";
inline constexpr char kProductFolder[] = "Tasmerin";
// `commonData` (ending with `separator`) + the two levels, ending with `separator`.
std::string DataFolderIn(const std::string& commonData, char separator);
// Creates the data folder one level at a time; one that cannot be made shows up when
// something is written there.
void CreateDataFolder(FileSystem& fs, const std::string& commonDataPath);

extern const char kFs9Key[];
extern const char kFsxKey[];
// Where the Steam Edition of FSX keeps its folder: below HKEY_LOCAL_MACHINE, and below
// HKEY_CURRENT_USER for the user who installed it.
extern const char kFsxSteamKey[];
extern const char kFsxSteamUserKey[];

struct SimRoots {
  std::string fs9;  // the stored value and a "\", or empty
  std::string fsx;  // empty when neither edition is installed
  bool fsxSteamEdition = false;
};
// The boxed FSX's root wins; without it the Steam Edition's is taken, ending with "\".
SimRoots ReadSimRoots(Registry& registry);
// Stores a root the pilot chose in the simulator's key; an FSX root goes to the boxed
// edition's, which start-up reads first.
void WriteSimRoot(InstallPaths& paths, Registry& registry, Sim sim, const std::string& folder);
void CheckAircraftFolders(InstallPaths& paths, FileSystem& fs);
std::pair<std::string, std::string> FindPlnFolders(const InstallPaths& paths, Registry& registry, FileSystem& fs);
void InitPaths(InstallPaths& paths, Registry& registry, Shell& shell, FileSystem& fs);
// Whether `folder` holds the simulator's marker files.
bool IsSimRoot(FileSystem& fs, Sim sim, const std::string& folder);

}  // namespace korvalin
