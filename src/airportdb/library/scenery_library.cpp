#include "airportdb/library/scenery_library.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "airportdb/library/addon_xml.h"
#include "airportdb/library/scenery_cfg.h"
#include "airportdb/library/scenery_paths.h"
#include "airportdb/library/sort_areas.h"
#include "common/error.h"
#include "common/listed_name.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

// The library as read so far: the areas in the order read, their layers not yet placed.
struct Reading {
  FileSystem& fs;
  SceneryLibrary library;
};

void Warn(Reading& reading, const std::string& text) {
  reading.library.warnings.push_back(EscapeForReport("Warning: " + text));
}

void ReadCfgAreas(Reading& reading, const SimFolders& folders, Sim sim) {
  const std::string path = SceneryCfgPath(folders, sim);
  std::vector<CfgArea> areas =
      WhileReading(path, [&] { return ActiveAreas(ReadFileWithin(reading.fs, path, kConfigFileLimit), path); });
  std::reverse(areas.begin(), areas.end());  // read in the order of their numbers
  for (const CfgArea& area : areas) {
    const std::string section = "[Area." + ZeroPad3(area.number) + "]";
    const std::optional<std::string> folder = ResolveLibraryPath(area.local, folders.Root(sim));
    if (!folder) {
      Warn(reading, "the value \"Local\" of " + section + " in " + path + " is a network or device path (" +
                        area.local + "); its airports are not read.");
      reading.library.passedOver.push_back({area.local, "scenery.cfg " + section, "a network or device path"});
      continue;
    }
    reading.library.areas.push_back({BglFolderOf(*folder), "scenery.cfg " + section, area.layer, true, path});
  }
}

// The folder holding a package's add-on.xml, written as the areas' folders are, without a
// separator at the end.
std::string PackageFolder(const FoundPackage& package) {
  std::string folder = FolderOf(package.addOnXml);
  if (folder.size() > 1) folder.pop_back();
  return folder;
}

std::string ComponentOrigin(const FoundPackage& package, const AddOnXml& xml, size_t index) {
  const std::string& name = xml.scenery[index].name;
  return package.origin + (xml.name.empty() ? "" : ", add-on \"" + xml.name + "\"") + ", component " +
         (name.empty() ? std::to_string(index + 1) : "\"" + name + "\"");
}

void ReadComponent(Reading& reading, const FoundPackage& package, const AddOnXml& xml, size_t index) {
  const AddOnComponent& component = xml.scenery[index];
  const std::string origin = ComponentOrigin(package, xml, index);
  const std::string folder = PackageFolder(package);
  const std::optional<std::string> path =
      component.path.empty() ? std::nullopt : ResolveLibraryPath(component.path, folder);
  std::string problem;
  if (component.path.empty())
    problem = "has no Path";
  else if (!path)
    problem = "names a network or device path (" + component.path + ")";
  else if (!reading.fs.IsDirectory(*path))
    problem = "names the folder " + *path + ", which does not exist";
  if (!problem.empty()) {
    Warn(reading, "a Scenery component of " + package.addOnXml + " " + problem + "; its airports are not read (" +
                      origin + ").");
    reading.library.passedOver.push_back({path.value_or(folder), origin, "the component " + problem});
    return;
  }
  reading.library.areas.push_back(
      {BglFolderOf(*path), origin, component.layer.value_or(0), component.layer.has_value(), package.addOnXml});
}

// The add-on.xml of `package` as read, or nothing after a warning that says why not.
std::optional<AddOnXml> ReadAddOnXml(Reading& reading, const FoundPackage& package) {
  const std::string folder = PackageFolder(package);
  std::string problem;
  AddOnXml xml;
  if (!reading.fs.IsFile(package.addOnXml)) {
    problem = "the folder " + folder + " holds no add-on.xml";
  } else {
    try {
      xml = ParseAddOnXml(WhileReading(package.addOnXml,
                                       [&] { return ReadFileWithin(reading.fs, package.addOnXml, kConfigFileLimit); }));
      if (!xml.error.empty()) problem = package.addOnXml + " cannot be read: " + xml.error;
    } catch (const Error& e) {
      problem = e.what();
    }
  }
  if (problem.empty()) return xml;
  Warn(reading, problem + "; the package's scenery is not read (" + package.origin + ").");
  reading.library.passedOver.push_back({folder, package.origin, problem});
  return std::nullopt;
}

// Gives the areas without a layer theirs, above every layer given, and sorts the library
// highest layer first, the area read later first among equal layers.
void PlaceByLayer(std::vector<SceneryArea>& areas) {
  std::optional<int64_t> highest;
  for (const SceneryArea& area : areas)
    if (area.layerGiven) highest = std::max(highest.value_or(area.layer), area.layer);
  int64_t next = highest.value_or(0);
  for (SceneryArea& area : areas)
    if (!area.layerGiven) area.layer = ++next;
  std::reverse(areas.begin(), areas.end());
  std::stable_sort(areas.begin(), areas.end(),
                   [](const SceneryArea& a, const SceneryArea& b) { return a.layer > b.layer; });
}

// Keeps each folder at its first place only, the library being highest place first: the
// lookups answer as before, since a code's first row wins, and an add-on.xml that repeats
// one component ten thousand times no longer multiplies its airports ten thousand times.
void ReadEachFolderOnce(Reading& reading) {
  std::set<std::string> placed;
  std::map<std::string, std::pair<size_t, std::string>> repeatsBy;  // listing file: repeats, the first folder
  std::vector<std::string> listings;                                // in the order of their first repeat
  std::vector<SceneryArea> kept;
  for (SceneryArea& area : reading.library.areas) {
    if (placed.insert(reading.fs.NameKey(JoinPath(area.folder, ""))).second) {
      kept.push_back(std::move(area));
      continue;
    }
    auto [repeats, added] = repeatsBy.try_emplace(area.listedIn, 0, area.folder);
    if (added) listings.push_back(area.listedIn);
    ++repeats->second.first;
  }
  reading.library.areas = std::move(kept);
  for (const std::string& listing : listings) {
    const auto& [count, folder] = repeatsBy[listing];
    Warn(reading, listing + " repeats entries: " + std::to_string(count) +
                      " scenery folder(s) it names are read at a higher place already, the first " + folder +
                      "; each folder is read once.");
  }
}

}  // namespace

SceneryLibrary ReadSceneryLibrary(FileSystem& fs, const SimFolders& folders, Sim sim) {
  Reading reading{fs, {}};
  ReadCfgAreas(reading, folders, sim);
  AddOnPackages packages = FindAddOnPackages(fs, folders, sim);
  reading.library.warnings.insert(reading.library.warnings.end(), packages.warnings.begin(), packages.warnings.end());
  reading.library.passedOver.insert(reading.library.passedOver.end(), packages.passedOver.begin(),
                                    packages.passedOver.end());
  for (const FoundPackage& package : packages.packages) {
    const std::optional<AddOnXml> xml = ReadAddOnXml(reading, package);
    for (size_t i = 0; xml && i < xml->scenery.size(); ++i) ReadComponent(reading, package, *xml, i);
  }
  PlaceByLayer(reading.library.areas);
  ReadEachFolderOnce(reading);
  return reading.library;
}

Lines SceneryLibraryLines(const SceneryLibrary& library) {
  Lines lines;
  for (const SceneryArea& area : library.areas)
    lines.push_back(EscapeForReport(area.folder) + "\t" +
                    EscapeForReport(area.origin + ", layer " + std::to_string(area.layer) +
                                    (area.layerGiven ? "" : " (none given)")));
  for (const PassedOver& passed : library.passedOver) lines.push_back(PassedOverLine(passed));
  return lines;
}

}  // namespace korvalin
