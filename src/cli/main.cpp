/*
 * Runs the command line on the host chosen at compile time, Win32 or POSIX, and returns RunCli's
 * result as the exit code.
 */
#include <iostream>

#include "cli/cli_commands.h"
#ifdef _WIN32
#include "cli/win32_cli_host.h"
using Host = korvalin::Win32CliHost;
#else
#include "cli/posix_cli_host.h"
using Host = korvalin::PosixCliHost;
#endif

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  Host host(KORVALIN_VERSION);
  const int code = korvalin::RunCli(args, std::cout, std::cerr, host);
  std::cout.flush();
  return code;
}
