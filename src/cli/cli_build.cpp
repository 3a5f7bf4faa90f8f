// korvalin build-db: one simulator's airport table from its scenery library.
#include <atomic>
#include <exception>
#include <functional>
#include <ostream>

#include "airportdb/build_db.h"
#include "cli/cli_folders.h"
#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "common/error.h"
#include "workflow/table_builds.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// The build's figures on one line of stderr, rewritten as the build goes on.
std::function<void(const BuildProgress&)> ProgressLine(std::ostream& err, bool& shown) {
  return [&err, &shown, last = -1](const BuildProgress& p) mutable {
    if (p.foldersDone == last && p.filesRead % 64 != 0) return;
    last = p.foldersDone;
    shown = true;
    err << BuildProgressLine(p) << std::flush;
  };
}

}  // namespace

int RunBuildDb(const Arguments& args, std::ostream& out, std::ostream& err, CliHost& host) {
  ExpectPositional(args, 0, kBuildDbTakesNoFiles);
  const Sim sim = TableSim(args);
  if (host.SimulatorRunning()) {
    err << kSimRunning << "\n";
    return 1;
  }
  std::vector<std::string> found;
  const SimFolders folders = FoldersFor(args, host, found);
  for (const std::string& warning : found) err << warning << "\n";
  BuildOptions options;
  bool progressShown = false;
  if (host.ShowProgress()) options.progress = ProgressLine(err, progressShown);
  BuildReport report;
  const std::atomic<bool> never{false};
  const TableBuilds builds = BuildTables(
      {sim},
      [&](Sim built, size_t) {
        report = BuildAirportsDB(host.Files(), folders, built, options);
        return true;
      },
      never);
  // The progress line ends however the build does, so that no message is written onto it.
  if (progressShown) err << "\n";
  if (!builds.errors.empty()) std::rethrow_exception(builds.errors.front());
  if (builds.built == 0) throw Error(ErrorKind::NotConfigured, kBuildFailed);
  for (const std::string& warning : report.warnings) err << warning << "\n";
  out << kBuilt << "\n" << BuildSummary(report) << "\n";
  return 0;
}

}  // namespace korvalin
