// layout.json as the MSFS package library reads it: any bytes, then the full paths of
// the BGL files it lists, which must all stay inside the package.
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "airportdb/msfs/msfs_layout_json.h"
#include "airportdb/msfs/msfs_packages.h"
#include "common/ascii.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kCommunity[] = "D:\\MSFS\\Packages\\Community\\";
const char kPackage[] = "D:\\MSFS\\Packages\\Community\\eddh\\";

// Whether a step of `path` between separators in `separators` is two dots or more and
// nothing else, which would climb out of the package; a lone "." stays where it is.
bool HasDotStep(const std::string& path, const char* separators) {
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find_first_of(separators, start), path.size());
    const std::string name = path.substr(start, end - start);
    if (name.size() > 1 && name.find_first_not_of('.') == std::string::npos) return true;
    start = end + 1;
  }
  return false;
}

// The path of each entry of "content", read whole by nlohmann_json; nothing when the file
// has no such list.
std::optional<std::vector<std::optional<std::string>>> PathsByTheLibrary(const std::string& bytes) {
  const nlohmann::json root = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return std::nullopt;
  const auto content = root.find("content");
  if (content == root.end() || !content->is_array()) return std::nullopt;
  std::vector<std::optional<std::string>> paths;
  for (const nlohmann::json& entry : *content) {
    const auto path = entry.is_object() ? entry.find("path") : entry.end();
    paths.push_back(path != entry.end() && path->is_string() ? std::optional(path->get<std::string>()) : std::nullopt);
  }
  return paths;
}

// The reader's result holds each entry the library finds, in file order: a BGL file taken
// or refused, an entry without a path refused, an .fsarchive marking the package.
void CheckAgainstTheLibrary(const std::string& bytes, const LayoutJson& layout) {
  fuzz::CheckJsonScanAgrees(bytes);
  const auto paths = PathsByTheLibrary(bytes);
  fuzz::Check(layout.error.empty() == paths.has_value(), "the scan finds the list the library finds");
  if (!paths) return;
  size_t taken = 0, refused = 0;
  bool encrypted = false;
  for (const std::optional<std::string>& path : *paths) {
    if (path && EndsWithNoCase(*path, ".fsarchive")) encrypted = true;
    if (path && !EndsWithNoCase(*path, ".bgl")) continue;
    if (path && taken < layout.bglFiles.size() && layout.bglFiles[taken] == *path) {
      ++taken;
      continue;
    }
    fuzz::Check(refused < layout.refused.size() && layout.refused[refused].path == path.value_or(""),
                "an entry the library finds is taken or refused in its place");
    ++refused;
  }
  fuzz::Check(taken == layout.bglFiles.size() && refused == layout.refused.size(), "no entry is made up");
  fuzz::Check(encrypted == layout.encrypted, "an .fsarchive marks the package");
}

void CheckParse(const std::string& bytes) {
  const LayoutJson layout = ParseLayoutJson(bytes);
  CheckAgainstTheLibrary(bytes, layout);
  if (!layout.error.empty()) {
    fuzz::Check(layout.bglFiles.empty() && layout.refused.empty() && !layout.encrypted,
                "a file that cannot be read gives nothing");
    return;
  }
  for (const std::string& path : layout.bglFiles) {
    fuzz::Check(EndsWithNoCase(path, ".bgl"), "only BGL files are listed");
    fuzz::Check(path.front() != '/' && path.find_first_of("\\:") == std::string::npos,
                "a listed path is relative, without a drive or a backslash");
    fuzz::Check(!HasDotStep(path, "/"), "a listed path has no step of dots");
    for (char c : path) fuzz::Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "no control character");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  CheckParse(bytes);

  MemoryFileSystem fs;
  fs.AddFolder(std::string(kPackage, sizeof kPackage - 2));
  fs.AddFile(std::string(kPackage) + "manifest.json", "{\"content_type\":\"SCENERY\"}");
  fs.AddFile(std::string(kPackage) + "layout.json", bytes);
  fs.AddFile(std::string(kPackage) + "scenery\\a.bgl", "BGL");
  MsfsLibrary library;
  fuzz::Check(fuzz::Accepts([&] {
                library = FindMsfsPackages(fs, {"", kCommunity, {}});
              }),
              "any layout.json gives packages and warnings, never an error");
  for (const MsfsPackage& package : library.packages) {
    std::set<std::string> read;
    for (const std::string& path : package.bglFiles)
      fuzz::Check(read.insert(AsciiUpper(path)).second, "a file listed more than once is read once");
  }
  for (const MsfsPackage& package : library.packages)
    for (const std::string& path : package.bglFiles) {
      fuzz::Check(path.rfind(kPackage, 0) == 0, "a BGL file lies inside its package");
      fuzz::Check(!HasDotStep(path.substr(sizeof kPackage - 1), "\\/"), "a BGL file's path has no step of dots");
    }
  for (const std::string& line : MsfsPackageLines(library))
    fuzz::Check(line.find_first_of("\r\n") == std::string::npos, "a list line is one line");
  for (const std::string& line : library.warnings)
    fuzz::Check(line.find_first_of("\r\n") == std::string::npos, "a warning is one line");
  return 0;
}

}  // namespace korvalin
