// add-ons.cfg as the scenery library reads it: its package and discovery entries, and the
// packages found through them, relative paths, shares and repeats included.
#include <set>

#include "airportdb/library/addon_packages.h"
#include "airportdb/library/addons_cfg.h"
#include "common/ascii.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kCfg[] = "C:\\Users\\Pilot\\AppData\\Local\\Lockheed Martin\\Prepar3D v5\\add-ons.cfg";

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  for (const AddOnEntry& entry : ParseAddOnsCfg(bytes, kCfg)) {
    const char* prefix = entry.kind == AddOnEntryKind::Package ? "Package." : "DiscoveryPath.";
    fuzz::Check(StartsWithNoCase(entry.section, prefix), "an entry's kind is its section's name");
    fuzz::Check(entry.file == kCfg, "an entry names its file");
  }

  // The packages the entries name, one of which is there to be found.
  MemoryFileSystem fs;
  fs.AddFile(kCfg, bytes);
  fs.AddFile("D:\\Addons\\EHAM\\add-on.xml", "<SimBase.Document/>");
  SimFolders folders;
  folders.SetRoot(Sim::P3D5, "C:\\P3D\\");
  folders.localAppDataPath = "C:\\Users\\Pilot\\AppData\\Local\\";
  folders.documentsPath = "C:\\Users\\Pilot\\Documents\\";
  AddOnPackages found;
  fuzz::Check(fuzz::Accepts([&] { found = FindAddOnPackages(fs, folders, Sim::P3D5); }),
              "any add-ons.cfg gives packages and warnings, never an error");
  std::set<std::string> keys;
  for (const FoundPackage& package : found.packages)
    fuzz::Check(keys.insert(fs.NameKey(package.addOnXml)).second, "a package is read once");
  for (const std::string& warning : found.warnings) fuzz::Check(!HasLineBreak(warning), "a warning is one line");
  return 0;
}

}  // namespace korvalin
