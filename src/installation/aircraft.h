#pragma once
#include <optional>
#include <string>

#include "common/simulator.h"
#include "installation/installation.h"

namespace korvalin {

// The four aircraft of the radio group, in its order.
enum class Aircraft { Ifly737NG, Ifly747, Ifly737NGX, Ifly747X };
constexpr int kAircraftCount = 4;

// The aircraft at an index of the radio group; none for an index outside it.
std::optional<Aircraft> AircraftAt(int index);
int RadioIndex(Aircraft aircraft);

Sim AircraftSim(Aircraft aircraft);
// The aircraft whose plan folder start-up found for this place of the radio group; none
// when the folder is missing.
std::optional<Aircraft> FoundPlanFolder(const InstallPaths& paths, Aircraft aircraft);
// The iFly plan folder below the aircraft's simulator root, ending with a backslash.
std::string PlanFolder(const InstallPaths& paths, Aircraft aircraft);
// Where the aircraft's PLN files are proposed.
std::string PlnFolder(const InstallPaths& paths, Aircraft aircraft);
// "_737NG" or "_744", added to the plan's name to make the PLN's.
std::string PlnSuffix(Aircraft aircraft);
// The PLN's file name the window proposes for the plan `planPath`: its base name and the
// aircraft's suffix, with ".PLN".
std::string PlnFileName(const std::string& planPath, Aircraft aircraft);
// The aircraft a pilot names as iFly does ("737NG", "747-400", "737NGX", "747-400X", in any
// case); none for another name.
std::optional<Aircraft> ParseAircraft(const std::string& name);

}  // namespace korvalin
