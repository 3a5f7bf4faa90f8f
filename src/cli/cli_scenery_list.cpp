// korvalin scenery-list: the active scenery folders of a simulator, written and printed.
#include <ostream>

#include "airportdb/library/scenery_list.h"
#include "airportdb/table/table_files.h"
#include "cli/cli_folders.h"
#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "common/error.h"
#include "platform/line_files.h"
#include "workflow/texts.h"

namespace korvalin {

int RunSceneryList(const Arguments& args, std::ostream& out, std::ostream& err, CliHost& host) {
  ExpectPositional(args, 0, kSceneryListTakesNoFiles);
  const Sim sim = TableSim(args);
  std::vector<std::string> found;
  const SimFolders folders = FoldersFor(args, host, found);
  for (const std::string& warning : found) err << warning << "\n";
  const Simulator& simulator = SimulatorOf(sim);
  if (folders.Root(sim).empty() && ListingNeedsRoot(simulator)) ThrowUsage(NoRootGivenOrFound(sim));
  try {
    WriteSceneryList(host.Files(), folders, sim);
  } catch (const Error& e) {
    // The engine names the scenery.cfg; the pilot also learns which simulator's it is.
    throw Error(e.Kind(), PilotMessage(sim, e), e.Facts());
  }
  for (const std::string& line : LoadLines(host.Files(), folders.dataFolder + SceneryListFileName(sim)))
    out << line << "\n";
  return 0;
}

}  // namespace korvalin
