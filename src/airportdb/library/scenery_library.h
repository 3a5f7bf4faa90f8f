#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "airportdb/library/addon_packages.h"
#include "common/simulator.h"
#include "common/text_lines.h"

namespace korvalin {

class FileSystem;

// A scenery area to read: the folder holding its .bgl files, and what put it there.
struct SceneryArea {
  std::string folder;
  std::string origin;  // "scenery.cfg [Area.012]", or a package's origin and component
  int64_t layer = 0;
  bool layerGiven = true;  // else the layer is the one it was placed at, above all others
  std::string listedIn;    // the scenery.cfg or add-on.xml that names it
};

struct SceneryLibrary {
  std::vector<SceneryArea> areas;  // highest priority first
  std::vector<PassedOver> passedOver;
  std::vector<std::string> warnings;  // a line each, for the build's report
};

// The scenery library of a simulator that reads add-on packages: the active areas of
// scenery.cfg and the Scenery components of the add-on packages (see FindAddOnPackages),
// highest layer first. A component without a layer is placed above every layer given, the
// later read above the earlier; among equal layers, too, the area read later comes first:
// scenery.cfg's by their numbers, then the packages in the order they are read. A folder
// named more than once (by components of one add-on.xml, by two packages, by scenery.cfg and
// a package) is read once, at its highest place, where its airports win; a warning names
// each file that lists it again. Throws as
// SceneryFolders does when scenery.cfg cannot be read; every add-on file that cannot be
// read, or names a folder that is not there, is a warning and passed over.
SceneryLibrary ReadSceneryLibrary(FileSystem& fs, const SimFolders& folders, Sim sim);

// The scenery list file's lines: an area read a line, "folder<TAB>origin, layer", in the
// order read, then a line for each thing passed over, "folder<TAB>origin<TAB>not read:
// reason". Control characters are escaped, so each stays one line.
Lines SceneryLibraryLines(const SceneryLibrary& library);

}  // namespace korvalin
