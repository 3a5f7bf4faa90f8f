#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/simulator.h"
#include "installation/aircraft.h"

namespace korvalin {

class FileSystem;
class Registry;
class Shell;

// The folders the program works with, found once at start-up.
struct InstallPaths {
  // The simulators' roots as their registry keys hold them, the user's and the machine's
  // folders, and the data folder, each ending with "\".
  SimFolders folders;
  std::map<Sim, std::string> plnFolders;  // where each simulator's PLN files are proposed
  // The iFly plan folder of each aircraft whose folder exists, ending with "\".
  std::map<Aircraft, std::string> planFolders;
  // The folder the pilot keeps the plans flown in MSFS in, ending with "\", or empty.
  std::string msfsPlanFolder;

  const std::string& PlnFolder(Sim sim) const;
};

// The aircraft's plan folder if start-up found it; none when it is missing.
std::optional<std::string> FoundPlanFolder(const InstallPaths& paths, Aircraft aircraft);
// Where the aircraft's iFly plan folder would lie, ending with a backslash; empty while
// the folder it lies below is unknown.
std::string PlanFolder(const InstallPaths& paths, Aircraft aircraft);
// Where the aircraft's PLN files are proposed.
std::string PlnFolder(const InstallPaths& paths, Aircraft aircraft);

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

// Each simulator's root from the first of its registry sources that names one (and, where
// the simulator asks it, that holds its marker files).
SimFolders ReadSimRoots(Registry& registry, FileSystem& fs);
// Stores a root the pilot chose in the simulator's first source, which start-up reads first.
void WriteSimRoot(InstallPaths& paths, Registry& registry, Sim sim, const std::string& folder);
// Finds the plan folder of each aircraft whose simulator's root is known.
void FindPlanFolders(InstallPaths& paths, FileSystem& fs);
// Where each simulator the registry names proposes its PLN files: its planner's folder in
// Documents (see PlnFolderRule), else Documents. One found through UserCfg.opt has its own.
std::map<Sim, std::string> FindPlnFolders(const InstallPaths& paths, Registry& registry, FileSystem& fs);
// Each simulator found through UserCfg.opt: its packages folder as its root, its edition's
// Save folder as its PLN folder. What was passed over is added to `warnings`.
void FindPackagesRoots(InstallPaths& paths, FileSystem& fs, std::vector<std::string>& warnings);
void InitPaths(InstallPaths& paths, Registry& registry, Shell& shell, FileSystem& fs,
               std::vector<std::string>* warnings = nullptr);
// Whether `folder` holds the simulator's marker files.
bool IsSimRoot(FileSystem& fs, Sim sim, const std::string& folder);

}  // namespace korvalin
