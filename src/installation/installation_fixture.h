#pragma once
// The registry keys and found aircraft of the simulators, as tests set them up: each taken
// from the simulator and aircraft tables, so a test and the program cannot disagree.
#include <initializer_list>
#include <string>
#include <vector>

#include "common/simulator.h"
#include "installation/aircraft.h"
#include "installation/installation.h"

namespace korvalin {

// The key of the simulator's `source`th root source.
inline std::string SimKey(Sim sim, size_t source = 0) { return SimulatorOf(sim).rootSources.at(source).key; }
inline std::string Fs9Key() { return SimKey(Sim::FS9); }
inline std::string FsxKey() { return SimKey(Sim::FSX); }
inline std::string FsxSteamKey() { return SimKey(Sim::FSX, 1); }
inline std::string FsxSteamUserKey() { return SimKey(Sim::FSX, 2); }
// Prepar3D's per-user key (AppPath) and its machine key (SetupPath, 64-bit view).
inline std::string P3dUserKey(Sim sim) { return SimKey(sim, 0); }
inline std::string P3dMachineKey(Sim sim) { return SimKey(sim, 1); }

// Whether the FSX root came from one of the Steam Edition's keys.
inline bool SteamEdition(const SimFolders& folders) {
  const auto it = folders.roots.find(Sim::FSX);
  return it != folders.roots.end() && it->second.source > 0;
}

// Marks the plan folders of `aircraft` as found below their simulators' roots.
inline void MarkPlanFolders(InstallPaths& paths, std::initializer_list<Aircraft> aircraft) {
  paths.planFolders.clear();
  for (Aircraft a : aircraft) paths.planFolders[a] = PlanFolder(paths, a);
}

// The aircraft whose plan folder was found, in table order.
inline std::vector<Aircraft> FoundAircraft(const InstallPaths& paths) {
  std::vector<Aircraft> found;
  for (const AircraftType& type : AircraftTypes())
    if (paths.planFolders.count(type.aircraft)) found.push_back(type.aircraft);
  return found;
}

}  // namespace korvalin
