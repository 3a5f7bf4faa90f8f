#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_host.h"

namespace korvalin {

// Runs one command line (without the program name). Exit codes: 0 done, 1 failed, 2 bad usage.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host);

}  // namespace korvalin
