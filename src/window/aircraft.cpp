/*
 * Answers, for an aircraft's index, which simulator it belongs to, where its plans and PLN files
 * go and which suffix its PLN name gets. All answers come from one constant table, and the index
 * is used unchecked, so callers must pass 0 to 3.
 */
#include "window/aircraft.h"

namespace korvalin {
namespace {

struct AircraftRow {
  Sim sim;
  const char* folder;
  const char* suffix;
};

// Suffixes are paired with kAircraftFolders by position, so reordering that table means reordering
// these.
constexpr AircraftRow kRows[kAircraftCount] = {
    {kAircraftFolders[0].sim, kAircraftFolders[0].planFolder, "_737NG"},
    {kAircraftFolders[1].sim, kAircraftFolders[1].planFolder, "_744"},
    {kAircraftFolders[2].sim, kAircraftFolders[2].planFolder, "_737NG"},
    {kAircraftFolders[3].sim, kAircraftFolders[3].planFolder, "_744"},
};

}  // namespace

Sim AircraftSim(int index) { return kRows[index].sim; }

std::string PlanFolder(const InstallPaths& paths, int index) {
  const std::string& root = kRows[index].sim == Sim::FS9 ? paths.fs9Path : paths.fsxPath;
  return root + kRows[index].folder;
}

std::string PlnFolder(const InstallPaths& paths, int index) {
  return kRows[index].sim == Sim::FS9 ? paths.fs9PlnPath : paths.fsxPlnPath;
}

std::string PlnSuffix(int index) { return kRows[index].suffix; }

}  // namespace korvalin
