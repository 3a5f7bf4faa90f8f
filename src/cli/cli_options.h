#pragma once
// The command line's commands and options: which command takes which option, and what the
// options that name a simulator or an aircraft mean.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "common/simulator.h"
#include "installation/aircraft.h"

namespace korvalin {

class CliHost;

// The user's folders a build reads add-on packages from, each with its option.
struct UserFolderOption {
  const char* option;
  std::string SimFolders::*folder;
};
const std::vector<UserFolderOption>& UserFolderOptions();

// Whether listing the simulator's scenery needs its root: one whose scenery.cfg lies there,
// or whose root is its packages folder.
bool ListingNeedsRoot(const Simulator& simulator);

// The simulator --sim names, fs9 without the option.
Sim ParseSim(const Arguments& args);
// The aircraft --aircraft names, which says the simulator too; none without the option.
std::optional<Aircraft> ParseAircraftOption(const Arguments& args);
// The plans' aircraft: the one named, else the first of the simulator named.
Aircraft AircraftFor(const Arguments& args);
// The simulator --sim names, for a command that works with its airport table.
Sim TableSim(const Arguments& args);
// Refuses a command line without `count` positional arguments, with `usage`.
void ExpectPositional(const Arguments& args, size_t count, const char* usage);

// The command's options (args[0] names it); the Wine prefix is set before anything is
// looked for.
Arguments ParseCommand(const std::vector<std::string>& args, CliHost& host);

}  // namespace korvalin
