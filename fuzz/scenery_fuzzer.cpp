// scenery.cfg as the list of scenery folders reads it: area headers, Active, Layer and
// Local, and the areas sorted by layer.
#include "airportdb/scenery_list.h"
#include "airportdb/table_files.h"
#include "common/ini_file.h"
#include "fuzz_support.h"
#include "platform/memory_file_system.h"

using namespace korvalin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem fs;
  SimFolders folders;
  folders.FS9Path = "C:\\FS9\\";
  folders.DataFolder = "C:\\Data\\";
  fs.AddFolder("C:\\Data");
  const std::string bytes = fuzz::Bytes(data, size);
  fs.AddFile(SceneryCfgPath(folders, Sim::FS9), bytes);

  // The list file holds exactly what the scenery list gives; reading it back saves a
  // second parse of the input.
  if (!fuzz::Accepts([&] { MakeScenList(fs, folders, Sim::FS9); })) return 0;
  const Lines list = SplitLines(fs.Contents(folders.DataFolder + ScenListFileName(Sim::FS9)));
  const int active = CountActiveAreas(IniFile(bytes), GetLastAreaNumber(SplitLines(bytes)));
  fuzz::Check(list.size() == static_cast<size_t>(active), "one scenery folder for each active area");
  return 0;
}
