#include "airportdb/library/scenery_list.h"

#include "airportdb/library/scenery_cfg.h"
#include "airportdb/library/scenery_library.h"
#include "airportdb/msfs/msfs_packages.h"
#include "airportdb/table/table_files.h"
#include "platform/line_files.h"

namespace korvalin {

std::vector<std::string> WriteSceneryList(FileSystem& fs, const SimFolders& folders, Sim sim) {
  const std::string path = folders.dataFolder + SceneryListFileName(sim);
  // A simulator of packages keeps no scenery.cfg: its list is the packages a build reads.
  if (!SimulatorOf(sim).packagesSources.empty()) {
    const MsfsLibrary library = FindMsfsPackages(fs, MsfsFoldersOf(fs, folders, sim));
    SaveLines(fs, path, MsfsPackageLines(library));
    return library.warnings;
  }
  if (!SimulatorOf(sim).addOnName) {
    SaveLines(fs, path, SceneryFolders(fs, folders, sim));
    return {};
  }
  const SceneryLibrary library = ReadSceneryLibrary(fs, folders, sim);
  SaveLines(fs, path, SceneryLibraryLines(library));
  return library.warnings;
}

}  // namespace korvalin
