// A skin file in the Skins folder, as the window loads it at start-up into its skin list.
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"
#include "window/skins.h"

namespace korvalin {
namespace {

const char kFolder[] = "C:\\Korvalin\\Skins";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem fs;
  fs.AddFile(std::string(kFolder) + "\\Fuzz.ini", fuzz::Bytes(data, size));
  std::vector<SkinColors> external;
  const bool loaded = fuzz::Accepts([&] { external = LoadExternalSkins(fs, kFolder); });
  // Loading must go through for any bytes: a bad file shows as an empty list, so the checks below
  // hold with zero skins too.
  fuzz::Check(loaded, "a skin file that is no skin is passed over, not an error");
  fuzz::Check(external.size() <= 1, "one file gives at most one skin");
  const std::vector<SkinColors> builtIn = BuiltInSkins();
  const std::vector<SkinColors> catalog = SkinCatalog(builtIn, external);
  for (const SkinColors& skin : external) {
    fuzz::Check(!skin.name.empty(), "a skin has a name");
    // This also covers a file that takes a built-in skin's name: the lookup must still find an
    // entry spelled exactly like it.
    const SkinColors* listed = FindSkin(catalog, skin.name);
    fuzz::Check(listed && listed->name == skin.name, "a loaded skin is in the skin list under its name");
  }
  // The bracket counts as 0 or 1. With four built-in skins, a new name gives five entries and a
  // built-in's name leaves four. The size test comes first, so external[0] is not read from an
  // empty list.
  fuzz::Check(catalog.size() == builtIn.size() + (external.size() == 1 && !FindSkin(builtIn, external[0].name)),
              "the list holds the built-in skins and the new one");
  return 0;
}

}  // namespace korvalin
