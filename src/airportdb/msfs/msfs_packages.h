#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "airportdb/library/addon_packages.h"
#include "common/simulator.h"
#include "common/text_lines.h"

namespace korvalin {

class FileSystem;

// Where a pilot's MSFS 2020 packages are.
struct MsfsFolders {
  std::string official;                      // "...\Official\Steam\" or "...\Official\OneStore\"; empty when not known
  std::string community;                     // empty when not known
  std::vector<std::string> contentXmlFiles;  // tried in order; the first that exists is read
};

// A package whose BGL files are read.
struct MsfsPackage {
  std::string name;  // its folder's name
  std::string folder;
  std::string origin;  // "Official" or "Community"
  int32_t priority = 0;
  std::vector<std::string> bglFiles;  // full paths, in layout.json's order
  bool encrypted = false;             // some of its files are in archives no file reader opens
  bool fixesOnly = false;             // fs-base-nav: read for its navigation data, not its airports
};

struct MsfsLibrary {
  std::vector<MsfsPackage> packages;  // the one whose airports win first
  std::vector<PassedOver> passedOver;
  std::vector<std::string> warnings;  // a line each, for the build's report
  // Those of `warnings` that say a package is encrypted: a Marketplace library has dozens,
  // which the window sums up in one line.
  std::vector<std::string> encryptedWarnings;
};

// The packages of the Official and Community folders whose airports are read. A package
// is a direct subfolder holding both manifest.json and layout.json. They come in the
// order SceneryLibrary's areas come, the winner first; read the other way round:
// fs-base-genericairports (priority -1002) and fs-base (-1001) of the Official folder
// always first, then the rest by their priority in Content.xml's newer form, else 0,
// lower first. At equal priority Community comes after Official, and within one folder
// the packages come in the order of their names without regard to case (NTFS order), so
// "zzz-airport" overrides "aaa-airport" as pilots name packages to make one win.
// fs-base-nav is read for its fixes only, as a stock package after fs-base (priority -1000):
// its airports are shells around procedures and frequencies, which must never replace a
// name or position. Navigation data packages in Community (Navigraph's) are packages like
// any other: read after the stock ones, their fixes replace the stock fixes of the same
// ident, region and kind. Passed over: packages turned off in Content.xml's
// older form, INSTRUMENTS and LIVERY packages (without a warning), and packages whose
// manifest.json or layout.json cannot be read. Nothing here is fatal.
MsfsLibrary FindMsfsPackages(FileSystem& fs, const MsfsFolders& folders);

// Where the packages of `sim`, a simulator whose root is its packages folder, are: the
// Official and Community folders below the root, and the Content.xml files tried, beside
// the UserCfg.opt of the edition the root came from, then in the packages folder and its
// parent.
MsfsFolders MsfsFoldersOf(FileSystem& fs, const SimFolders& folders, Sim sim);

// The scenery list file's lines: a package read a line, "folder<TAB>origin, priority N",
// with ", encrypted" after an encrypted one, in the order of `library.packages`; then a
// line for each thing passed over, "folder<TAB>origin<TAB>not read: reason". Control
// characters are escaped, so each stays one line.
Lines MsfsPackageLines(const MsfsLibrary& library);

}  // namespace korvalin
