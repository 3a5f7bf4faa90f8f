#include "airportdb/library/scenery_cfg.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "airportdb/library/sort_areas.h"
#include "common/ascii.h"
#include "common/error.h"
#include "common/ini_file.h"
#include "common/number_text.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

const char kAreaPrefix[] = "[Area.";

std::string AreaSection(int32_t n) { return "Area." + ZeroPad3(n); }

bool IsActive(const IniFile& cfg, const std::string& section) {
  return cfg.SectionExists(section) && cfg.ReadString(section, "Active", "") == "TRUE";
}

// The area numbers from `last` down to 1 (and `last` itself even when below 1) that
// name a section. Walking the sections instead of every number keeps a damaged header
// such as [Area.2000000000] from taking minutes.
std::vector<int32_t> AreaNumbers(const IniFile& cfg, int32_t last) {
  std::vector<int32_t> numbers;
  for (const std::string& name : cfg.SectionNames()) {
    if (name.size() <= 5 || !StartsWithNoCase(name, "AREA.")) continue;
    const std::string digits = name.substr(5);
    auto n = ParseInt32(digits);
    if (!n || ZeroPad3(*n) != digits) continue;
    if ((*n >= 1 && *n <= last) || *n == last) numbers.push_back(*n);
  }
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  return numbers;
}

}  // namespace

std::string SceneryCfgPath(const SimFolders& folders, Sim sim) {
  const SceneryConfigPlace& place = folders.Source(sim).sceneryConfig;
  if (!place.belowCommonData) return folders.Root(sim) + "scenery.cfg";
  return folders.commonDataPath + place.folder + "scenery.cfg";
}

int32_t GetLastAreaNumber(const Lines& cfgLines, const std::string& cfgPath) {
  std::optional<int32_t> highest;
  std::string lastText;
  std::string lastHeader;
  for (const std::string& raw : cfgLines) {
    if (raw.compare(0, sizeof kAreaPrefix - 1, kAreaPrefix) != 0) continue;
    std::string line = raw;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const size_t from = sizeof kAreaPrefix - 1;
    lastText = line.size() > from ? line.substr(from, line.size() - from - 1) : std::string();
    lastHeader = line;
    const std::optional<int32_t> n = ParseInt32(lastText);
    if (n && (!highest || *n > *highest)) highest = n;
  }
  // Without a numbered area there is no library to read: an empty list would pass for one
  // whose areas are all switched off.
  if (lastHeader.empty())
    throw Error(ErrorKind::BadInput, "The scenery.cfg \"" + cfgPath + "\" lists no scenery area.",
                {Fault::NoSceneryArea, cfgPath, ""});
  if (!highest)
    throw Error(ErrorKind::BadInput,
                "The scenery.cfg \"" + cfgPath + "\" has no area header with a number; the last is " + lastHeader + ".",
                {Fault::NoAreaNumber, cfgPath, lastHeader});
  return *highest;
}

namespace {

// The "Local" folders of the active areas of scenery.cfg's text, highest layer first.
Lines ActiveFolders(const std::string& bytes, const std::string& path) {
  const std::vector<CfgArea> active = ActiveAreas(bytes, path);
  // The sort sees the areas in the order it always has, highest number first, and its
  // order of equal layers depends on that.
  std::vector<AreaLayer> areas;
  for (size_t i = 0; i < active.size(); ++i) areas.push_back({static_cast<int32_t>(i), active[i].layer});
  SortAreas(areas, 0, static_cast<int>(areas.size()) - 1);
  Lines lines;
  for (const AreaLayer& area : areas) lines.push_back(active[area.number].local);
  return lines;
}

}  // namespace

std::vector<CfgArea> ActiveAreas(const std::string& bytes, const std::string& path) {
  const int32_t last = GetLastAreaNumber(SplitLines(bytes), path);
  const IniFile cfg(bytes);
  std::vector<CfgArea> areas;
  for (int32_t n : AreaNumbers(cfg, last)) {
    const std::string section = AreaSection(n);
    if (IsActive(cfg, section))
      areas.push_back({n, cfg.ReadInteger(section, "Layer", -1), cfg.ReadString(section, "Local", "")});
  }
  return areas;
}

Lines SceneryFolders(FileSystem& fs, const SimFolders& folders, Sim sim) {
  const std::string path = SceneryCfgPath(folders, sim);
  return WhileReading(path, [&] { return ActiveFolders(ReadFileWithin(fs, path, kConfigFileLimit), path); });
}

}  // namespace korvalin
