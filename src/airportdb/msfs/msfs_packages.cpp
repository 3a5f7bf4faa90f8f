#include "airportdb/msfs/msfs_packages.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "airportdb/find_files.h"
#include "airportdb/library/scenery_paths.h"
#include "airportdb/msfs/msfs_content_xml.h"
#include "airportdb/msfs/msfs_layout_json.h"
#include "airportdb/msfs/msfs_manifest_json.h"
#include "common/ascii.h"
#include "common/error.h"
#include "common/listed_name.h"
#include "common/package_folders.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

const char kOfficial[] = "Official";
const char kCommunity[] = "Community";
// The stock packages' layout.json files list every file of the base scenery, so they may
// outgrow the limit for configuration files.
constexpr SizeLimit kLayoutFileLimit{64 * kMebibyte, "layout.json"};

// A package taken, with what orders it beyond its priority.
struct Taken {
  bool stock = false;  // read before all others, whatever Content.xml says
  bool community = false;
  MsfsPackage package;
};

struct Search {
  FileSystem& fs;
  ContentXml content;
  std::vector<Taken> taken;  // Official's, then Community's, each folder in name order
  MsfsLibrary out;
};

void Warn(Search& search, const std::string& text) {
  search.out.warnings.push_back(EscapeForReport("Warning: " + text));
}

void ReadContentXml(Search& search, const std::vector<std::string>& paths) {
  const auto path = std::find_if(paths.begin(), paths.end(), [&](const std::string& p) { return search.fs.IsFile(p); });
  if (path == paths.end()) return;
  const char* consequence = "; every package is taken as turned on, at priority 0.";
  try {
    ContentXml content =
        ParseContentXml(WhileReading(*path, [&] { return ReadFileWithin(search.fs, *path, kConfigFileLimit); }));
    if (content.error.empty())
      search.content = std::move(content);
    else
      Warn(search, *path + " cannot be read: " + content.error + consequence);
  } catch (const Error& e) {
    Warn(search, e.what() + std::string(consequence));
  }
}

std::string NameOf(const std::string& folder) { return folder.substr(folder.find_last_of("\\/") + 1); }

// Passes the package over with `reason`, warning of it first when `warn` is set.
void PassOver(Search& search, const MsfsPackage& package, const std::string& reason, bool warn) {
  if (warn) Warn(search, "the package " + package.folder + " (" + package.origin + ") is not read: " + reason + ".");
  search.out.passedOver.push_back({package.folder, package.origin, reason});
}

// The bytes of the package's file `name`, or nothing after passing it over.
std::optional<std::string> ReadPackageFile(Search& search, const MsfsPackage& package, const char* name,
                                           const SizeLimit& limit) {
  const std::string path = JoinPath(package.folder, name);
  try {
    return WhileReading(path, [&] { return ReadFileWithin(search.fs, path, limit); });
  } catch (const Error& e) {
    PassOver(search, package, e.what(), true);
    return std::nullopt;
  }
}

// The path of a listed file below the package, with the package folder's separator.
std::string FullPath(const std::string& folder, const std::string& listed) {
  std::string path = folder;
  for (size_t start = 0; start < listed.size();) {
    const size_t end = std::min(listed.find('/', start), listed.size());
    const std::string name = listed.substr(start, end - start);
    if (!name.empty() && name != ".") path = JoinPath(path, name);
    start = end + 1;
  }
  return path;
}

// Which files of a package's folders exist, each folder listed once: the stock packages
// list tens of thousands of files in a few hundred folders, and a listing of a folder costs
// about what one file's look-up does. Names match without regard to case, as the
// simulator's file system matches them.
class ExistingFiles {
 public:
  explicit ExistingFiles(FileSystem& fs) : fs_(fs) {}
  bool Has(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return fs_.IsFile(path);
    auto [folder, listed] = folders_.try_emplace(AsciiUpper(std::string_view(path).substr(0, cut)));
    if (listed) {
      std::vector<FolderEntry> entries;
      fs_.ListFolder(path.substr(0, cut), "*", entries);
      for (const FolderEntry& entry : entries)
        if (!entry.isDirectory) folder->second.insert(AsciiUpper(entry.name));
    }
    return folder->second.count(AsciiUpper(std::string_view(path).substr(cut + 1))) != 0;
  }

 private:
  FileSystem& fs_;
  std::unordered_map<std::string, std::unordered_set<std::string>> folders_;
};

// Takes the BGL files of `layout` that exist, warning of what is left out.
void TakeFiles(Search& search, MsfsPackage& package, const LayoutJson& layout) {
  const std::string listing = "layout.json of the package " + package.folder;
  for (const RefusedEntry& refused : layout.refused)
    Warn(search, refused.path.empty()
                     ? listing + ": " + refused.reason + "."
                     : listing + " lists \"" + refused.path + "\", which is not read: " + refused.reason + ".");
  size_t missing = 0;
  std::string firstMissing;
  ExistingFiles existing(search.fs);
  // A file listed again ("a.bgl", "./A.BGL", "a.bgl" once more) is read at its first place
  // only, where its airports win: read at every place, a layout.json of a few hundred
  // kilobytes would multiply one file's airports into millions of rows.
  std::unordered_set<std::string> listedBefore;
  size_t repeats = 0;
  for (const std::string& listed : layout.bglFiles) {
    std::string path = FullPath(package.folder, listed);
    if (!listedBefore.insert(AsciiUpper(path)).second) {
      ++repeats;
    } else if (existing.Has(path)) {
      package.bglFiles.push_back(std::move(path));
    } else if (missing++ == 0) {
      firstMissing = path;
    }
  }
  if (missing)
    Warn(search, listing + " lists " + std::to_string(missing) + " BGL file(s) that do not exist, the first " +
                     firstMissing + "; they are not read.");
  if (repeats)
    Warn(search, listing + " repeats entries: " + std::to_string(repeats) +
                     " of its BGL files are listed again; each file is read once, at its first place.");
  if (layout.encrypted) {
    Warn(search, "the package " + package.folder + " (" + package.origin +
                     ") is encrypted: its airports inside encrypted archives cannot be read; its plain BGL files "
                     "are read.");
    search.out.encryptedWarnings.push_back(search.out.warnings.back());
  }
}

std::string MissingFiles(bool manifest, bool layout) {
  if (!manifest && !layout) return "it holds neither manifest.json nor layout.json";
  return std::string("it holds no ") + (manifest ? "layout.json" : "manifest.json");
}

void ReadPackage(Search& search, const std::string& folder, bool community) {
  Taken taken{false, community, {NameOf(folder), folder, community ? kCommunity : kOfficial, 0, {}, false}};
  MsfsPackage& package = taken.package;
  const bool manifest = search.fs.IsFile(JoinPath(folder, "manifest.json"));
  const bool layout = search.fs.IsFile(JoinPath(folder, "layout.json"));
  if (!manifest || !layout) return PassOver(search, package, MissingFiles(manifest, layout), false);
  // Its airport records only carry procedures and frequencies for the airports of the
  // other stock packages: read as airports, they would replace names and positions. Its
  // fixes are the simulator's navigation data.
  const bool navigation = !community && EqualNoCase(package.name, "fs-base-nav");
  const ContentEntry* entry = FindContentEntry(search.content, package.name);
  if (entry && !entry->active) return PassOver(search, package, "disabled in Content.xml", false);

  const std::optional<std::string> manifestBytes = ReadPackageFile(search, package, "manifest.json", kConfigFileLimit);
  if (!manifestBytes) return;
  const ManifestJson parsedManifest = ParseManifestJson(*manifestBytes);
  if (!parsedManifest.error.empty())
    return PassOver(search, package, "its manifest.json cannot be read: " + parsedManifest.error, true);
  if (HoldsNoScenery(parsedManifest))
    return PassOver(search, package, "its manifest.json says " + parsedManifest.contentType + ", no scenery", false);

  const std::optional<std::string> layoutBytes = ReadPackageFile(search, package, "layout.json", kLayoutFileLimit);
  if (!layoutBytes) return;
  const LayoutJson parsedLayout = ParseLayoutJson(*layoutBytes);
  if (!parsedLayout.error.empty())
    return PassOver(search, package, "its layout.json cannot be read: " + parsedLayout.error, true);

  if (!community && EqualNoCase(package.name, "fs-base-genericairports")) {
    taken.stock = true;
    package.priority = -1002;
  } else if (!community && EqualNoCase(package.name, "fs-base")) {
    taken.stock = true;
    package.priority = -1001;
  } else if (navigation) {
    taken.stock = true;
    package.priority = -1000;
    package.fixesOnly = true;
  } else if (entry && entry->priority) {
    package.priority = *entry->priority;
  }
  package.encrypted = parsedLayout.encrypted;
  TakeFiles(search, package, parsedLayout);
  search.taken.push_back(std::move(taken));
}

void ReadFolder(Search& search, const std::string& folder, bool community) {
  if (folder.empty()) return;
  if (!search.fs.IsDirectory(folder)) {
    if (community)
      search.out.warnings.push_back(
          EscapeForReport("Note: the Community folder " + folder + " does not exist; no add-on packages are read."));
    else
      Warn(search, "the Official folder " + folder + " does not exist; the stock airports are not read.");
    return;
  }
  for (const std::string& package : FindFolders(search.fs, folder)) ReadPackage(search, package, community);
}

// Reading order: the stock packages, then by priority, lower first, Official before
// Community at equal priority. The sort is stable, so within one folder the packages keep
// FindFolders' order, by name without regard to case.
void SortForReading(std::vector<Taken>& taken) {
  std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) {
    if (a.stock != b.stock) return a.stock;
    if (a.package.priority != b.package.priority) return a.package.priority < b.package.priority;
    return !a.community && b.community;
  });
}

// The Content.xml files that may turn packages off or set their priority, in the order
// tried: beside the edition's UserCfg.opt, where the simulator keeps it, then in the
// packages folder and its parent, where it lies when the packages are at their default
// place.
std::vector<std::string> ContentXmlFiles(const SimFolders& folders, Sim sim) {
  std::vector<std::string> files;
  const Simulator& simulator = SimulatorOf(sim);
  const auto root = folders.roots.find(sim);
  if (root != folders.roots.end() && root->second.source < simulator.packagesSources.size()) {
    const PackagesSource& edition = simulator.packagesSources[root->second.source];
    const std::string& base =
        edition.base == AppDataFolder::Local ? folders.localAppDataPath : folders.roamingAppDataPath;
    if (!base.empty()) files.push_back(base + edition.userCfgFolder + "Content.xml");
  }
  const std::string& packages = folders.Root(sim);
  files.push_back(packages + "Content.xml");
  const std::string parent = FolderOf(packages.substr(0, packages.size() - 1));
  if (!parent.empty()) files.push_back(parent + "Content.xml");
  return files;
}

}  // namespace

MsfsLibrary FindMsfsPackages(FileSystem& fs, const MsfsFolders& folders) {
  Search search{fs, {}, {}, {}};
  ReadContentXml(search, folders.contentXmlFiles);
  ReadFolder(search, folders.official, false);
  ReadFolder(search, folders.community, true);
  SortForReading(search.taken);
  // Read later wins, so the winner comes first, as in SceneryLibrary.
  for (auto t = search.taken.rbegin(); t != search.taken.rend(); ++t)
    search.out.packages.push_back(std::move(t->package));
  return search.out;
}

MsfsFolders MsfsFoldersOf(FileSystem& fs, const SimFolders& folders, Sim sim) {
  const std::string& root = folders.Root(sim);
  return {FindOfficialFolder(root, [&](const std::string& path) { return fs.IsFile(path); }),
          FindCommunityFolder(root, [&](const std::string& path) { return fs.IsDirectory(path); }),
          ContentXmlFiles(folders, sim)};
}

Lines MsfsPackageLines(const MsfsLibrary& library) {
  Lines lines;
  for (const MsfsPackage& package : library.packages)
    lines.push_back(EscapeForReport(package.folder) + "\t" +
                    EscapeForReport(package.origin + ", priority " + std::to_string(package.priority) +
                                    (package.encrypted ? ", encrypted" : "") +
                                    (package.fixesOnly ? ", navigation data only" : "")));
  for (const PassedOver& passed : library.passedOver) lines.push_back(PassedOverLine(passed));
  return lines;
}

}  // namespace korvalin
