#include "window/aircraft.h"

namespace korvalin {
namespace {

struct AircraftRow {
  Sim sim;
  const char* folder;
  const char* suffix;
};

constexpr AircraftRow kRows[kAircraftCount] = {
    {Sim::FS9, "iFly\\737NG\\navdata\\FLTPLAN\\", "_737NG"},
    {Sim::FS9, "iFly\\747-400\\navdata\\FLTPLAN\\", "_744"},
    {Sim::FSX, "iFly\\737NG\\navdata\\FLTPLAN\\", "_737NG"},
    {Sim::FSX, "iFly\\747-400\\navdata\\FLTPLAN\\", "_744"},
};

}  // namespace

Sim AircraftSim(int index) { return kRows[index].sim; }

std::string PlanFolder(const InstallPaths& paths, int index) {
  const std::string& root = kRows[index].sim == Sim::FS9 ? paths.FS9Path : paths.FSXPath;
  return root + kRows[index].folder;
}

std::string PlnFolder(const InstallPaths& paths, int index) {
  return kRows[index].sim == Sim::FS9 ? paths.FS9PlnPath : paths.FSXPlnPath;
}

std::string PlnSuffix(int index) { return kRows[index].suffix; }

}  // namespace korvalin
