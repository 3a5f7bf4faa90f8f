#pragma once
#include <string>
#include <vector>

#include "common/simulator.h"

namespace korvalin {

class FileSystem;

// A package to read: the add-on.xml it holds and where it was found.
struct FoundPackage {
  std::string addOnXml;
  std::string origin;  // "add-ons.cfg <file> [Package.0]" or "discovery folder <folder>"
};

// A package, discovery folder or scenery area found but not read, and why, so that the
// scenery list can show the pilot why an add-on's airports are missing.
struct PassedOver {
  std::string folder;
  std::string origin;
  std::string reason;
};

// Its line in a scenery list file, "folder<TAB>origin<TAB>not read: reason", control
// characters escaped so that it stays one line.
std::string PassedOverLine(const PassedOver& passed);

struct AddOnPackages {
  std::vector<FoundPackage> packages;  // in the order they are read
  std::vector<PassedOver> passedOver;
  std::vector<std::string> warnings;  // a line each, for the build's report
};

// The add-ons.cfg files of a simulator that reads add-on packages, in the order they are
// read: the user's local, then roaming application data, then the common one. A folder
// that is not known gives none.
std::vector<std::string> AddOnsCfgPaths(const SimFolders& folders, Sim sim);

// The add-on packages of a simulator that reads them (a library of SceneryCfgAndAddOns),
// none for another. The packages the add-ons.cfg files list come first, in the order of
// the files and their sections; then each direct subfolder holding an add-on.xml, in name order, of the discovery
// folders: the two in Documents, then those the files list. The first entry that names a
// package or discovery folder decides whether it is read, so the local file outranks the
// others; a package already read or turned off is not taken again from a discovery folder.
// A missing add-ons.cfg is normal; one that cannot be read is a warning.
AddOnPackages FindAddOnPackages(FileSystem& fs, const SimFolders& folders, Sim sim);

}  // namespace korvalin
