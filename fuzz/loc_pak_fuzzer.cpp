// An MSFS 2020 .locPak file, as a build reads the airport names of the official packages:
// any bytes, parsed alone and loaded as one of the package files beside a good one.
#include <nlohmann/json.hpp>

#include "airportdb/msfs/loc_pak.h"
#include "common/utf8.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// The same folder is the prefix of both file paths below and the root given to LoadAirportNames,
// so the loader finds the two files by walking it.
const char kOfficial[] = "D:\\MSFS\\Official\\OneStore";
const char kBase[] = "D:\\MSFS\\Official\\OneStore\\fs-base\\en-US.locPak";
const char kGeneric[] = "D:\\MSFS\\Official\\OneStore\\fs-base-genericairports\\en-US.locPak";
// The fuzzed file cannot change this one, so its key has to turn up among the loaded names
// whatever the input is.
const char kGood[] = R"({"LocalisationPackage": {"Language": "en-US", "Strings": {"AIRPORTA.name": "Kept"}}})";

// The file read whole by nlohmann_json, as the reader would keep it: what the reader's scan
// must give without building the tree.
LocPak ReadWithTheLibrary(const std::string& bytes) {
  using Json = nlohmann::json;
  LocPak pak;
  const Json root = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  // A root that is no object, a discarded parse included, falls to root.end(), so find is only
  // asked of an object.
  const auto package = root.is_object() ? root.find("LocalisationPackage") : root.end();
  if (root.is_discarded() || package == root.end() || !package->is_object()) {
    // The wording does not matter: CheckParse compares only whether the two error texts are empty.
    pak.error = "broken";
    return pak;
  }
  const auto strings = package->find("Strings");
  if (strings == package->end() || !strings->is_object()) {
    pak.error = "broken";
    return pak;
  }
  const auto language = package->find("Language");
  // A missing language, or one that is no string, leaves the field empty and is no error.
  if (language != package->end() && language->is_string()) pak.language = language->get<std::string>();
  for (const auto& [key, text] : strings->items())
    if (key.compare(0, 7, "AIRPORT") == 0 && text.is_string()) pak.strings[key] = text.get<std::string>();
  return pak;
}

void CheckParse(const std::string& bytes) {
  fuzz::CheckJsonScanAgrees(bytes);
  LocPak pak;
  fuzz::Check(fuzz::Accepts([&] { pak = ParseLocPak(bytes); }), "any bytes give a package or an error text");
  const LocPak expected = ReadWithTheLibrary(bytes);
  // The error in `expected` covers both broken JSON and sound JSON without the two objects; this
  // separate parse tells them apart, since entry by entry reading is allowed only for the first.
  const bool json = !nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false).is_discarded();
  fuzz::Check(pak.damaged == (!json && pak.error.empty()), "only a file that is no JSON is read entry by entry");
  if (json)
    fuzz::Check(pak.error.empty() == expected.error.empty() && pak.language == expected.language &&
                    pak.strings == expected.strings,
                "the scan keeps what the library's tree holds");
  else
    fuzz::Check(pak.error.empty() == !pak.strings.empty(), "a damaged file is read when an entry of it is");
  // The limit given is the full length, so nothing has to be shortened and only the presence of a
  // result counts.
  for (const auto& [key, text] : pak.strings)
    fuzz::Check(Utf8CutWithin(text, text.size()).has_value() && Utf8CutWithin(key, key.size()).has_value(),
                "the names kept are UTF-8");
  if (!pak.error.empty()) {
    fuzz::Check(pak.language.empty() && pak.strings.empty(), "a file that cannot be read gives nothing");
    return;
  }
  for (const auto& [key, text] : pak.strings) {
    fuzz::Check(key.compare(0, 7, "AIRPORT") == 0, "only the airport keys are kept");
    fuzz::Check(AirportNameOf("TT:" + key, pak.strings) == text, "a key kept gives its text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  CheckParse(bytes);
  // The map of texts is empty here, so the answer can only come from the name itself.
  fuzz::Check(AirportNameOf("$$:" + bytes, {}) == bytes, "a literal name is its text");

  MemoryFileSystem fs;
  fs.AddFile(kGeneric, kGood);
  fs.AddFile(kBase, bytes);
  AirportNames names;
  fuzz::Check(fuzz::Accepts([&] { names = LoadAirportNames(fs, kOfficial, "en-US"); }),
              "any file gives names and warnings, never an error");
  // Two files are loaded, but the good one has nothing to warn about.
  fuzz::Check(names.warnings.size() <= 1, "one file gives one warning at most");
  const LocPak parsed = ParseLocPak(bytes);
  // A damaged file warns even though its error is empty and its readable names are kept, so both
  // fields are needed.
  fuzz::Check(names.warnings.empty() == (parsed.error.empty() && !parsed.damaged),
              "a broken or damaged file is a warning");
  // Only the key is tested, not the text "Kept": the fuzzed file may hold the same key with
  // another text.
  fuzz::Check(names.strings.count("AIRPORTA.name") != 0, "the good file's names are kept whatever the other holds");
  for (const std::string& line : names.warnings)
    fuzz::Check(line.find_first_of("\r\n") == std::string::npos, "a warning is one line");
  return 0;
}

}  // namespace korvalin
