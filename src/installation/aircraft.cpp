#include "installation/aircraft.h"

#include <iterator>

#include "common/ascii.h"
#include "installation/file_names.h"

namespace korvalin {
namespace {

// The PLN name's suffix of each aircraft; its simulator and plan folder are those of
// installation's table, whose rows are in the radio group's order.
constexpr const char* kPlnSuffixes[kAircraftCount] = {"_737NG", "_744", "_737NG", "_744"};
constexpr const char* kAircraftNames[kAircraftCount] = {"737NG", "747-400", "737NGX", "747-400X"};
static_assert(std::size(kAircraftFolders) == kAircraftCount);

const AircraftFolder& FolderOf(Aircraft aircraft) { return kAircraftFolders[RadioIndex(aircraft)]; }

}  // namespace

std::optional<Aircraft> AircraftAt(int index) {
  if (index < 0 || index >= kAircraftCount) return std::nullopt;
  return static_cast<Aircraft>(index);
}

int RadioIndex(Aircraft aircraft) { return static_cast<int>(aircraft); }

Sim AircraftSim(Aircraft aircraft) { return FolderOf(aircraft).sim; }

std::optional<Aircraft> FoundPlanFolder(const InstallPaths& paths, Aircraft aircraft) {
  // Start-up keeps a byte per place: 0 for a missing folder, else the number (from 1) of
  // the aircraft whose folder it found there.
  const int state = paths.aircraftState[static_cast<size_t>(RadioIndex(aircraft))];
  return state == 0 ? std::nullopt : AircraftAt(state - 1);
}

std::string PlanFolder(const InstallPaths& paths, Aircraft aircraft) {
  const std::string& root = AircraftSim(aircraft) == Sim::FS9 ? paths.fs9Path : paths.fsxPath;
  return root + FolderOf(aircraft).planFolder;
}

std::string PlnFolder(const InstallPaths& paths, Aircraft aircraft) {
  return AircraftSim(aircraft) == Sim::FS9 ? paths.fs9PlnPath : paths.fsxPlnPath;
}

std::string PlnSuffix(Aircraft aircraft) { return kPlnSuffixes[RadioIndex(aircraft)]; }

std::string PlnFileName(const std::string& planPath, Aircraft aircraft) {
  return FileBaseName(planPath) + PlnSuffix(aircraft) + ".PLN";
}

std::optional<Aircraft> ParseAircraft(const std::string& name) {
  for (int i = 0; i < kAircraftCount; ++i)
    if (EqualNoCase(name, kAircraftNames[i])) return AircraftAt(i);
  return std::nullopt;
}

}  // namespace korvalin
