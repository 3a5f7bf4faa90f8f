#pragma once
// The command line's commands, each given its parsed command line. Each returns the exit
// code; a failure throws.
#include <iosfwd>

#include "cli/arguments.h"

namespace korvalin {

class CliHost;

int RunConvert(const Arguments& args, std::ostream& out, CliHost& host);
int RunBuildDb(const Arguments& args, std::ostream& out, std::ostream& err, CliHost& host);
int RunSceneryList(const Arguments& args, std::ostream& out, std::ostream& err, CliHost& host);
int RunLookup(const Arguments& args, std::ostream& out, CliHost& host);
int RunDumpDb(const Arguments& args, std::ostream& out, CliHost& host);
int RunPaths(const Arguments& args, std::ostream& out, CliHost& host);

}  // namespace korvalin
