// Content.xml as the MSFS package library reads it: any bytes, then the order of the
// packages it turns off or gives priorities to.
#include "airportdb/msfs/msfs_content_xml.h"
#include "airportdb/msfs/msfs_packages.h"
#include "common/ascii.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kOfficial[] = "D:\\MSFS\\Packages\\Official\\Steam\\";
const char kCommunity[] = "D:\\MSFS\\Packages\\Community\\";
const char kContentXml[] = "D:\\MSFS\\Packages\\Content.xml";

void CheckParse(const std::string& bytes) {
  const ContentXml content = ParseContentXml(bytes);
  if (!content.error.empty()) {
    fuzz::Check(content.packages.empty(), "a file that cannot be read gives nothing");
    return;
  }
  for (const ContentEntry& entry : content.packages) {
    fuzz::Check(!entry.name.empty(), "an entry has a name");
    fuzz::Check(!IsBlankOrControl(entry.name.front()) && !IsBlankOrControl(entry.name.back()), "names are trimmed");
    fuzz::Check(entry.active || !entry.priority, "an entry is of one form only");
    fuzz::Check(FindContentEntry(content, AsciiUpper(entry.name)) != nullptr, "an entry is found in any case");
  }
}

void AddPackage(MemoryFileSystem& fs, const std::string& folder) {
  fs.AddFolder(folder);
  fs.AddFile(folder + "\\manifest.json", "{\"content_type\":\"SCENERY\"}");
  fs.AddFile(folder + "\\layout.json", "{\"content\":[{\"path\":\"scenery/a.bgl\"}]}");
  fs.AddFile(folder + "\\scenery\\a.bgl", "BGL");
}

MemoryFileSystem& Packages() {
  auto* fs = new MemoryFileSystem;  // never freed: it serves every run
  for (const char* name : {"fs-base", "fs-base-genericairports", "fs-base-nav", "asobo-airport-eddh", "a"})
    AddPackage(*fs, kOfficial + std::string(name));
  for (const char* name : {"a", "B", "navigraph-navdata"}) AddPackage(*fs, kCommunity + std::string(name));
  return *fs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  CheckParse(bytes);

  // The packages are made once: building them took a quarter of each run. The library
  // only reads, so only Content.xml changes between runs.
  static MemoryFileSystem& fs = Packages();
  fs.AddFile(kContentXml, bytes);
  MsfsLibrary library;
  fuzz::Check(fuzz::Accepts([&] {
                library = FindMsfsPackages(fs, {kOfficial, kCommunity, {kContentXml}});
              }),
              "any Content.xml gives packages and warnings, never an error");
  // Winner first: the packages by priority, highest first, then the stock ones.
  bool stockSeen = false;
  for (size_t i = 0; i < library.packages.size(); ++i) {
    const MsfsPackage& package = library.packages[i];
    const bool navigationData = EqualNoCase(package.name, "fs-base-nav");
    fuzz::Check(!navigationData || package.fixesOnly, "navigation data is read for its fixes, never for airports");
    const bool stock = package.origin == "Official" &&
                       (package.name == "fs-base" || navigationData || package.name == "fs-base-genericairports");
    fuzz::Check(stock || !stockSeen, "the stock packages are read before all others");
    if (i > 0 && !stock) fuzz::Check(library.packages[i - 1].priority >= package.priority, "the winner comes first");
    stockSeen = stockSeen || stock;
  }
  fuzz::Check(library.packages.size() + library.passedOver.size() == 8, "every package is read or passed over");
  for (const std::string& line : MsfsPackageLines(library))
    fuzz::Check(line.find_first_of("\r\n") == std::string::npos, "a list line is one line");
  return 0;
}

}  // namespace korvalin
