#include "airportdb/library/scenery_list.h"

#include "airportdb/library/scenery_cfg.h"
#include "airportdb/library/scenery_library.h"
#include "airportdb/msfs/msfs_packages.h"
#include "airportdb/table/table_files.h"
#include "common/error.h"
#include "platform/line_files.h"

namespace korvalin {

std::vector<std::string> WriteSceneryList(FileSystem& fs, const SimFolders& folders, Sim sim) {
  const auto path = [&] { return folders.dataFolder + SceneryListFileName(sim); };
  // Never between a build's list and its table.
  const std::unique_ptr<FileLock> lock = LockTableFiles(fs, folders.dataFolder, sim);
  switch (SimulatorOf(sim).library) {
    case SceneryLibraryKind::SceneryCfg: SaveLines(fs, path(), SceneryFolders(fs, folders, sim)); return {};
    case SceneryLibraryKind::SceneryCfgAndAddOns: {
      const SceneryLibrary library = ReadSceneryLibrary(fs, folders, sim);
      SaveLines(fs, path(), SceneryLibraryLines(library));
      return library.warnings;
    }
    // A simulator of packages keeps no scenery.cfg: its list is the packages a build reads.
    case SceneryLibraryKind::MsfsPackages: {
      const MsfsLibrary library = FindMsfsPackages(fs, MsfsFoldersOf(fs, folders, sim));
      SaveLines(fs, path(), MsfsPackageLines(library));
      return library.warnings;
    }
    // Nothing installed to list, and no list file to write it to.
    case SceneryLibraryKind::Streamed: break;
  }
  throw Error(ErrorKind::NotConfigured, std::string("The ") + SimulatorOf(sim).name + " has no airport table.");
}

}  // namespace korvalin
