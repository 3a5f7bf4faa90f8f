// add-on.xml as the scenery library reads it: any bytes in any encoding, then the
// library's order of the areas it gives.
#include <set>

#include "airportdb/library/addon_xml.h"
#include "airportdb/library/scenery_library.h"
#include "common/ascii.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// The closing backslash lets file and folder names be appended as they are; the folder lies under
// the documentsPath set below.
const char kPackage[] = "C:\\Users\\Pilot\\Documents\\Prepar3D v5 Add-ons\\EHAM\\";

// Empty text passes, and is tested first because front() and back() need at least one character.
bool Trimmed(const std::string& text) {
  return text.empty() || (!IsBlankOrControl(text.front()) && !IsBlankOrControl(text.back()));
}

// Runs outside fuzz::Accepts, so an exception from the parser, even our Error, ends the run as a
// crash: bad XML has to come back in xml.error.
void CheckParse(const std::string& bytes) {
  const AddOnXml xml = ParseAddOnXml(bytes);
  if (!xml.error.empty()) {
    fuzz::Check(xml.name.empty() && xml.scenery.empty(), "a file that cannot be read gives nothing");
    return;
  }
  fuzz::Check(Trimmed(xml.name), "the name is trimmed");
  for (const AddOnComponent& c : xml.scenery) {
    fuzz::Check(Trimmed(c.path) && Trimmed(c.name), "a component's texts are trimmed");
    // The layer is optional: a component without one passes, and the value is read only when
    // present.
    fuzz::Check(!c.layer || *c.layer >= 0, "a layer is never negative");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  CheckParse(bytes);

  MemoryFileSystem fs;
  fs.AddFile("C:\\ProgramData\\Lockheed Martin\\Prepar3D v5\\scenery.cfg",
             "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
  fs.AddFile(std::string(kPackage) + "add-on.xml", bytes);
  for (const char* folder : {"scenery", "Airport", "Airport\\scenery"}) fs.AddFolder(kPackage + std::string(folder));
  SimFolders folders;
  folders.SetRoot(Sim::P3D5, "C:\\P3D\\");
  folders.commonDataPath = "C:\\ProgramData\\";
  folders.documentsPath = "C:\\Users\\Pilot\\Documents\\";
  SceneryLibrary library;
  // An Error fails this check through the false that Accepts returns; any other exception aborts
  // inside Accepts.
  fuzz::Check(fuzz::Accepts([&] { library = ReadSceneryLibrary(fs, folders, Sim::P3D5); }),
              "any add-on.xml gives areas and warnings, never an error");
  // Starting at 1 leaves nothing to compare for no area or one. Equal neighbours pass: layers 5,
  // 5, 1 are in order, 1, 5 are not.
  for (size_t i = 1; i < library.areas.size(); ++i)
    fuzz::Check(library.areas[i - 1].layer >= library.areas[i].layer, "the areas come highest layer first");
  std::set<std::string> read;
  for (const SceneryArea& area : library.areas)
    fuzz::Check(read.insert(fs.NameKey(area.folder + "\\")).second, "a folder named more than once is read once");
  for (const std::string& line : SceneryLibraryLines(library))
    fuzz::Check(line.find_first_of("\r\n") == std::string::npos, "a list line is one line");
  return 0;
}

}  // namespace korvalin
