#pragma once
#include <string>

#include "common/simulator.h"
#include "installation/installation.h"

namespace korvalin {

// The four aircraft of the radio group, by index: iFly 737NG, iFly 747-400 (FS9),
// iFly 737NGX, iFly 747-400X (FSX).
constexpr int kAircraftCount = 4;

Sim AircraftSim(int index);
// The iFly plan folder below the aircraft's simulator root, ending with a backslash.
std::string PlanFolder(const InstallPaths& paths, int index);
// Where the aircraft's PLN files are proposed.
std::string PlnFolder(const InstallPaths& paths, int index);
// "_737NG" or "_744", added to the plan's name to make the PLN's.
std::string PlnSuffix(int index);

}  // namespace korvalin
