#include "cli/cli_commands.h"

#include <ostream>

#include "cli/arguments.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "common/error.h"
#include "common/listed_name.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// The exit status of a failure: 2 for a command line that was not understood, 1 for
// every other failure.
int ExitCodeFor(ErrorKind kind) { return kind == ErrorKind::BadUsage ? 2 : 1; }

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host) {
  const std::string& command = args[0];
  const Arguments parsed = ParseCommand(args, host);
  if (command == "convert") return RunConvert(parsed, out, host);
  if (command == "build-db") return RunBuildDb(parsed, out, err, host);
  if (command == "scenery-list") return RunSceneryList(parsed, out, err, host);
  if (command == "lookup") return RunLookup(parsed, out, host);
  if (command == "dump-db") return RunDumpDb(parsed, out, host);
  return RunPaths(parsed, out, host);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host) {
  if (args.size() == 1 && args[0] == "--version") {
    out << CliVersionLine(host.Version()) << "\n";
    return 0;
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << CliHelp();
    return 0;
  }
  // What the host passed over says why before the command's own failure does.
  auto warn = [&] {
    for (const std::string& warning : host.TakeWarnings()) err << warning << "\n";
  };
  try {
    if (args.empty()) ThrowUsage(kNoCommand);
    const int code = Dispatch(args, out, err, host);
    warn();
    return code;
  } catch (const Error& e) {
    warn();
    // A message may name a file whose name holds control characters.
    if (e.Kind() == ErrorKind::BadUsage)
      err << kUsageErrorPrefix << EscapeForReport(e.what()) << "\n" << CliUsage();
    else
      err << EscapeForReport(e.what()) << "\n";
    return ExitCodeFor(e.Kind());
  } catch (const std::exception& e) {
    warn();
    err << EscapeForReport(e.what()) << "\n";
    return 1;
  }
}

}  // namespace korvalin
