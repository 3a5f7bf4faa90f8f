// A Wine prefix's registry files (system.reg and user.reg alike), as the command line
// reads them on Linux to find the simulators and the pilot's folders.
#include "fuzz/fuzz_support.h"
#include "installation/wine_prefix_paths.h"
#include "platform/memory_file_system.h"
#include "platform/wine_registry_file.h"

namespace korvalin {
namespace {

const char kPrefix[] = "/wine/";

bool EndsWithBackslash(const std::string& path) { return !path.empty() && path.back() == '\\'; }

}  // namespace

// The same bytes are tried twice: parsed directly as one registry file, then as both hive files of
// a prefix. Parsing and Find run outside Accepts, so an exception from either ends the run as a
// failure, whatever the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Bytes(data, size);
  const RegistryFile file(text);
  // Besides a real key, the short "A" and the empty key are ones that random bytes can form
  // easily.
  for (const char* key : {"Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "A", ""}) {
    for (const char* name : {"EXE Path", "@", "A"}) {
      if (const auto value = file.Find(key, name)) {
        // Values of other types may hold NUL bytes as plain data, so the check below leaves them
        // out.
        const bool textValue = value->type == kRegistryString || value->type == kRegistryExpandString ||
                               value->type == kRegistryMultiString;
        fuzz::Check(!textValue || value->data.find('\0') == std::string::npos, "a text value ends at its first NUL");
      }
    }
  }

  MemoryFileSystem fs;
  fs.AddFile(std::string(kPrefix) + "system.reg", text);
  fs.AddFile(std::string(kPrefix) + "user.reg", text);
  InstallPaths paths;
  // A refused prefix is a valid outcome; the folders are checked when the search goes through.
  if (fuzz::Accepts([&] { paths = FindPathsInWinePrefix(fs, kPrefix); })) {
    // The common data folder must be present, as an empty path fails this check, while the
    // documents folder and the FS9 root may be empty.
    fuzz::Check(EndsWithBackslash(paths.folders.commonDataPath), "the common data folder ends with a backslash");
    fuzz::Check(paths.folders.documentsPath.empty() || EndsWithBackslash(paths.folders.documentsPath),
                "the documents folder ends with a backslash");
    fuzz::Check(paths.folders.Root(Sim::FS9).empty() || EndsWithBackslash(paths.folders.Root(Sim::FS9)),
                "the FS9 root ends with a backslash");
  }
  return 0;
}

}  // namespace korvalin
