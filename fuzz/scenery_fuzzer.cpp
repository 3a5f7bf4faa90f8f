// scenery.cfg as the list of scenery folders reads it: area headers, Active, Layer and
// Local, and the areas sorted by layer.
#include <optional>

#include "airportdb/library/scenery_cfg.h"
#include "airportdb/library/scenery_list.h"
#include "airportdb/library/sort_areas.h"
#include "airportdb/table/table_files.h"
#include "common/ini_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// Active areas counted the slow way, every number from `last` down to 1; nothing when
// there are too many numbers to walk.
std::optional<size_t> CountActiveAreas(const IniFile& cfg, int32_t last) {
  if (last > 100000) return std::nullopt;
  size_t count = 0;
  for (int32_t n = last; n >= 1 || n == last; --n) {
    const std::string section = "Area." + ZeroPad3(n);
    count += cfg.SectionExists(section) && cfg.ReadString(section, "Active", "") == "TRUE" ? 1 : 0;
    if (n < 1) break;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem fs;
  SimFolders folders;
  folders.SetRoot(Sim::FS9, "C:\\FS9\\");
  folders.dataFolder = "C:\\Data\\";
  fs.AddFolder("C:\\Data");
  const std::string bytes = fuzz::Bytes(data, size);
  fs.AddFile(SceneryCfgPath(folders, Sim::FS9), bytes);

  // The list file holds exactly what the scenery list gives; reading it back saves a
  // second parse of the input.
  if (!fuzz::Accepts([&] { WriteSceneryList(fs, folders, Sim::FS9); })) return 0;
  const Lines list = SplitLines(fs.Contents(folders.dataFolder + SceneryListFileName(Sim::FS9)));
  const std::optional<size_t> active =
      CountActiveAreas(IniFile(bytes), GetLastAreaNumber(SplitLines(bytes), SceneryCfgPath(folders, Sim::FS9)));
  if (active) fuzz::Check(list.size() == *active, "one scenery folder for each active area");
  return 0;
}

}  // namespace korvalin
