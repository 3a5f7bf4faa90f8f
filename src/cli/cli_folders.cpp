#include "cli/cli_folders.h"

#include <optional>
#include <set>

#include "airportdb/table/table_files.h"
#include "cli/cli_host.h"
#include "cli/cli_options.h"
#include "installation/msfs_install.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// MSFS names its packages folder in a UserCfg.opt of the user's application data folders:
// those the command line names lead to it as the machine's do. A packages folder named
// still needs its edition, whose Content.xml beside its UserCfg.opt turns packages off.
void FindPackagesRoots(const Arguments& args, CliHost& host, const std::set<Sim>& rootNamed, SimFolders& folders,
                       std::vector<std::string>& warnings) {
  const bool userFoldersNamed = args.Has("--local-app-data") || args.Has("--app-data");
  for (const Simulator& simulator : Simulators()) {
    if (!RootIsPackagesFolder(simulator)) continue;
    std::optional<MsfsInstall> install;
    if (rootNamed.count(simulator.sim))
      install = MsfsInstallAt(host.Files(), folders, simulator.sim, folders.Root(simulator.sim));
    else if (userFoldersNamed)
      install = FindMsfsInstall(host.Files(), folders, simulator.sim, warnings);
    if (install) folders.SetRoot(simulator.sim, install->packagesFolder, install->source);
  }
}

}  // namespace

SimFolders FoldersFor(const Arguments& args, CliHost& host, std::vector<std::string>& warnings) {
  std::optional<InstallPaths> found;
  auto discovered = [&]() -> const InstallPaths& {
    if (!found) found = host.Discover();
    return *found;
  };
  SimFolders folders;
  const Sim named = ParseSim(args);
  std::set<Sim> rootNamed;
  for (const Simulator& simulator : Simulators()) {
    std::string option = RootOption(simulator.sim);
    if (simulator.sim == named && args.Has(FamilyRootOption(simulator.sim))) option = FamilyRootOption(simulator.sim);
    if (args.Has(option)) {
      // A root named on the command line is read as its first source names one; only a
      // discovered root says which of its sources it came from.
      folders.SetRoot(simulator.sim, host.SimFolder(args.Get(option)));
      rootNamed.insert(simulator.sim);
    } else if (const auto it = discovered().folders.roots.find(simulator.sim); it != discovered().folders.roots.end()) {
      folders.roots[simulator.sim] = it->second;
    }
  }
  folders.commonDataPath =
      args.Has("--common-data") ? host.SimFolder(args.Get("--common-data")) : discovered().folders.commonDataPath;
  for (const UserFolderOption& user : UserFolderOptions())
    folders.*user.folder =
        args.Has(user.option) ? host.SimFolder(args.Get(user.option)) : discovered().folders.*user.folder;
  folders.language = discovered().folders.language;
  FindPackagesRoots(args, host, rootNamed, folders, warnings);
  folders.dataFolder = host.DataFolder(args.Get("--data-dir"), true);
  return folders;
}

std::string TablePath(const Arguments& args, CliHost& host) {
  return host.DataFolder(args.Get("--data-dir"), false) + TableFileName(TableSim(args));
}

InstallPaths DiscoverPlans(const Arguments& args, CliHost& host) {
  InstallPaths paths = host.Discover();
  if (args.Has("--route-folder")) {
    paths.msfsPlanFolder = host.SimFolder(args.Get("--route-folder"));
    FindPlanFolders(paths, host.Files());
  }
  return paths;
}

}  // namespace korvalin
