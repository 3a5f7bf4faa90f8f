#pragma once
// The folders a command works in: those its options name, else those found on the machine.
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "installation/installation.h"

namespace korvalin {

class CliHost;

// The folders a build or a scenery list needs: the options, else what the machine says.
// What finding them passed over goes to `warnings`, a line each.
SimFolders FoldersFor(const Arguments& args, CliHost& host, std::vector<std::string>& warnings);

// The airport table of the simulator that --sim names, in the data folder.
std::string TablePath(const Arguments& args, CliHost& host);

// What the machine has, with the folder of the plans flown in MSFS that --route-folder
// names: no source says where a pilot keeps them.
InstallPaths DiscoverPlans(const Arguments& args, CliHost& host);

}  // namespace korvalin
