// korvalin paths: the folders found on this machine, one "key<TAB>folder" line each.
#include <ostream>

#include "cli/cli_folders.h"
#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "common/ascii.h"
#include "common/listed_name.h"
#include "workflow/texts.h"

namespace korvalin {

int RunPaths(const Arguments& args, std::ostream& out, CliHost& host) {
  ExpectPositional(args, 0, kPathsTakesNoArguments);
  const InstallPaths p = DiscoverPlans(args, host);
  // A registry value may hold any character; one line a folder whatever it holds.
  out << "MyDocsPath\t" << EscapeForReport(p.folders.documentsPath) << '\n';
  out << "CommonDataPath\t" << EscapeForReport(p.folders.commonDataPath) << '\n';
  // Keyed by the id in capitals, one word whatever the simulator's name: "FS9Path", "P3D5Path".
  for (const Simulator& simulator : Simulators())
    out << AsciiUpper(simulator.id) << "Path\t" << EscapeForReport(p.folders.Root(simulator.sim)) << '\n';
  for (const Simulator& simulator : Simulators())
    out << AsciiUpper(simulator.id) << "PlnPath\t" << EscapeForReport(p.PlnFolder(simulator.sim)) << '\n';
  out << "DataFolder\t" << EscapeForReport(p.folders.dataFolder) << '\n';
  // Each aircraft's plan folder, or that it was not found.
  for (const AircraftType& type : AircraftTypes())
    out << "PlanFolder " << type.name << '\t' << EscapeForReport(FoundPlanFolder(p, type.aircraft).value_or(kNotFound))
        << '\n';
  if (const std::optional<std::string> prefix = host.WinePrefix()) out << "WinePrefix\t" << *prefix << '\n';
  return 0;
}

}  // namespace korvalin
