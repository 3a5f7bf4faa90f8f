/*
 * Finds the add-on packages of one simulator and settles which are read and which are passed over.
 * The add-ons.cfg entries go first, through ReadCfg and TakeEntry, which either take a package at
 * once or remember a discovery folder; folders are scanned only when the files are done. Search
 * carries the decisions between these steps, stored under name keys, and the first decision on a
 * key stands. The order of the calls is therefore the order of precedence.
 */
#include "airportdb/library/addon_packages.h"

#include <map>
#include <optional>
#include <set>

#include "airportdb/find_files.h"
#include "airportdb/library/addons_cfg.h"
#include "airportdb/library/scenery_paths.h"
#include "common/error.h"
#include "common/listed_name.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

const char kTurnedOff[] = "turned off in add-ons.cfg (ACTIVE=false)";

// What a search has found and decided so far.
struct Search {
  // A reference, so the file system must outlive the Search. FindAddOnPackages fills this struct
  // by position, so a field added or moved here needs the same change there.
  FileSystem& fs;
  AddOnPackages out;
  std::set<std::string> packagesTaken;      // add-on.xml paths read or turned off, by NameKey
  std::map<std::string, bool> foldersSaid;  // discovery folders an entry names: whether to scan them
  std::set<std::string> foldersScanned;
  std::vector<std::pair<std::string, std::string>> listedFolders;  // folder and origin
};

void Warn(Search& search, const std::string& text) {
  search.out.warnings.push_back(EscapeForReport("Warning: " + text));
}

// Joining an empty name gives a folder the same key whether or not it was written with a trailing
// backslash, so an entry "...Add-ons\" also governs the scan of "...Add-ons".
std::string FolderKey(Search& search, const std::string& folder) { return search.fs.NameKey(JoinPath(folder, "")); }

std::string OriginOf(const AddOnEntry& entry) {
  std::string origin = "add-ons.cfg " + entry.file + " [" + entry.section + "]";
  return entry.title.empty() ? origin : origin + " \"" + entry.title + "\"";
}

void TakePackage(Search& search, const AddOnEntry& entry, const std::string& folder, const std::string& origin) {
  const std::string addOnXml = JoinPath(folder, "add-on.xml");
  // The key is stored for a turned-off package too, which is what keeps a later file or a
  // discovery folder from bringing it back. Whether add-on.xml exists is not checked here, so a
  // listed package without one is still handed on.
  if (!search.packagesTaken.insert(search.fs.NameKey(addOnXml)).second) return;
  if (entry.active)
    search.out.packages.push_back({addOnXml, origin});
  else
    search.out.passedOver.push_back({folder, origin, kTurnedOff});
}

void TakeDiscoveryPath(Search& search, const AddOnEntry& entry, const std::string& folder, const std::string& origin) {
  // emplace leaves an existing value alone, so a later entry cannot switch a folder on or off
  // again.
  if (!search.foldersSaid.emplace(FolderKey(search, folder), entry.active).second) return;
  if (entry.active)
    search.listedFolders.emplace_back(folder, origin);
  else
    search.out.passedOver.push_back({folder, origin, kTurnedOff});
}

void TakeEntry(Search& search, const AddOnEntry& entry) {
  const std::string origin = OriginOf(entry);
  if (entry.path.empty()) {
    Warn(search, origin + " names no folder (PATH); it is passed over.");
    return;
  }
  // PATH is absolute as the simulator writes it; a relative one is taken as the file's
  // neighbour, as add-on.xml's paths are taken relative to add-on.xml.
  const std::optional<std::string> folder = ResolveLibraryPath(entry.path, FolderOf(entry.file));
  if (!folder) {
    Warn(search, origin + " names a network or device path (" + entry.path + "); it is not read.");
    search.out.passedOver.push_back({entry.path, origin, "a network or device path"});
  } else if (entry.kind == AddOnEntryKind::Package) {
    TakePackage(search, entry, *folder, origin);
  } else {
    TakeDiscoveryPath(search, entry, *folder, origin);
  }
}

void ReadCfg(Search& search, const std::string& path) {
  // Most pilots have one or two of the three files; a missing one lists nothing.
  if (!search.fs.IsFile(path)) return;
  std::string text;
  try {
    text = WhileReading(path, [&] { return ReadFileWithin(search.fs, path, kConfigFileLimit); });
  } catch (const Error& e) {
    // A file that cannot be read costs only its own entries; the loop in FindAddOnPackages goes on
    // with the next one.
    Warn(search, std::string(e.what()) + "; the add-on packages it lists are not read.");
    return;
  }
  for (const AddOnEntry& entry : ParseAddOnsCfg(text, path)) TakeEntry(search, entry);
}

// Takes the packages of one discovery folder. `listedBy` is the origin of the entry that
// names it, empty for the folders in Documents, whose absence is normal.
void Scan(Search& search, const std::string& folder, const std::string& listedBy) {
  const std::string key = FolderKey(search, folder);
  const auto said = search.foldersSaid.find(key);
  // The insert both tests and marks the folder. A folder in Documents that an add-ons.cfg lists as
  // well is thus scanned once, at its earlier place and without the "listed in" origin.
  if ((said != search.foldersSaid.end() && !said->second) || !search.foldersScanned.insert(key).second) return;
  if (!search.fs.IsDirectory(folder)) {
    if (listedBy.empty()) return;
    Warn(search, listedBy + " names the folder " + folder + ", which does not exist.");
    search.out.passedOver.push_back({folder, listedBy, "the folder does not exist"});
    return;
  }
  const std::string origin = "discovery folder " + folder + (listedBy.empty() ? "" : ", listed in " + listedBy);
  for (const std::string& package : FindFolders(search.fs, folder)) {
    const std::string addOnXml = JoinPath(package, "add-on.xml");
    // The insert must come last: only a subfolder that holds an add-on.xml is marked as taken. It
    // fails for a package an add-ons.cfg has already named, active or not.
    if (!search.fs.IsFile(addOnXml) || !search.packagesTaken.insert(search.fs.NameKey(addOnXml)).second) continue;
    search.out.packages.push_back({addOnXml, origin});
  }
}

}  // namespace

std::vector<std::string> AddOnsCfgPaths(const SimFolders& folders, Sim sim) {
  const std::string folder = folders.Source(sim).sceneryConfig.folder;
  std::vector<std::string> paths;
  // The parts are joined without a separator, so each must end in a backslash: "C:\ProgramData\" +
  // "Lockheed Martin\Prepar3D v5\" + "add-ons.cfg".
  for (const std::string* base : {&folders.localAppDataPath, &folders.roamingAppDataPath, &folders.commonDataPath})
    if (!base->empty()) paths.push_back(*base + folder + "add-ons.cfg");
  return paths;
}

AddOnPackages FindAddOnPackages(FileSystem& fs, const SimFolders& folders, Sim sim) {
  Search search{fs, {}, {}, {}, {}, {}};
  const Simulator& simulator = SimulatorOf(sim);
  switch (simulator.library) {
    case SceneryLibraryKind::SceneryCfgAndAddOns: break;
    case SceneryLibraryKind::SceneryCfg:
    case SceneryLibraryKind::MsfsPackages:
    case SceneryLibraryKind::Streamed: return search.out;
  }
  const char* addOnName = simulator.addOnName;
  // Every file is read before the first scan, since an entry in the last file can still turn off a
  // folder in Documents or a package inside it.
  for (const std::string& path : AddOnsCfgPaths(folders, sim)) ReadCfg(search, path);
  if (!folders.documentsPath.empty()) {
    const std::string name = addOnName;
    for (const std::string& folder : {JoinPath(folders.documentsPath, name + " Add-ons"),
                                      JoinPath(JoinPath(folders.documentsPath, name + " Files"), "add-ons")})
      Scan(search, folder, "");
  }
  for (const auto& [folder, origin] : search.listedFolders) Scan(search, folder, origin);
  return search.out;
}

std::string PassedOverLine(const PassedOver& passed) {
  // Each field is escaped before the tabs are added, so a tab inside a folder name cannot be taken
  // for a column break.
  return EscapeForReport(passed.folder) + "\t" + EscapeForReport(passed.origin) +
         "\tnot read: " + EscapeForReport(passed.reason);
}

}  // namespace korvalin
