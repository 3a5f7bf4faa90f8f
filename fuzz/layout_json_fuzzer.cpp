// layout.json as the MSFS package library reads it: any bytes, then the full paths of
// the BGL files it lists, which must all stay inside the package.
#include "airportdb/msfs_layout_json.h"
#include "airportdb/msfs_packages.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kCommunity[] = "D:\\MSFS\\Packages\\Community\\";
const char kPackage[] = "D:\\MSFS\\Packages\\Community\\eddh\\";

bool EndsWithBgl(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".bgl";
}

// Whether a step of `path` between separators in `separators` is nothing but dots.
bool HasDotStep(const std::string& path, const char* separators) {
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find_first_of(separators, start), path.size());
    const std::string name = path.substr(start, end - start);
    if (!name.empty() && name.find_first_not_of('.') == std::string::npos) return true;
    start = end + 1;
  }
  return false;
}

void CheckParse(const std::string& bytes) {
  const LayoutJson layout = ParseLayoutJson(bytes);
  if (!layout.error.empty()) {
    fuzz::Check(layout.bglFiles.empty() && layout.refused.empty() && !layout.encrypted,
                "a file that cannot be read gives nothing");
    return;
  }
  for (const std::string& path : layout.bglFiles) {
    fuzz::Check(EndsWithBgl(path), "only BGL files are listed");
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
