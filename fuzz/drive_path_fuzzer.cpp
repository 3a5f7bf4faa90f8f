// A Windows path from a registry value, a config file or a folder listing: how Wine would
// resolve it, how the Linux file system maps it into a prefix, and how a report shows it.
#include <algorithm>
#include <string_view>

#include "common/drive_path.h"
#include "common/listed_name.h"
#include "fuzz_support.h"
#include "platform/posix/posix_file_system.h"

using namespace korvalin;

namespace {

// A prefix that does not exist: mapping a path only looks for names, and finds none.
const char kPrefix[] = "/nonexistent-korvalin-fuzz/prefix";

bool HasControl(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F)
      return true;
  }
  return false;
}

// No step of `path` (separated by `separators`) climbs: ".." never survives a resolution.
bool Climbs(std::string_view path, std::string_view separators) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of(separators, start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value = fuzz::Bytes(data, size);

  const DrivePath resolved = ResolveDrivePath(value);
  if (resolved.problem == DrivePathProblem::None) {
    const std::string& p = resolved.path;
    fuzz::Check(p.size() >= 3 && p[0] >= 'A' && p[0] <= 'Z' && p[1] == ':' && p[2] == '\\',
                "a drive path starts with its root");
    fuzz::Check(p.find('/') == std::string::npos, "a drive path separates with backslashes only");
    fuzz::Check(p.find("\\\\") == std::string::npos, "a drive path has no empty step");
    fuzz::Check(!Climbs(p, "\\"), "a drive path never climbs above its root");
    fuzz::Check(p.find("\\.\\") == std::string::npos && (p.size() < 2 || p.substr(p.size() - 2) != "\\."),
                "a drive path has no \".\" step");
    const DrivePath again = ResolveDrivePath(p);
    fuzz::Check(again.problem == DrivePathProblem::None && again.path == p, "a resolved path resolves to itself");
  } else {
    fuzz::Check(resolved.path.empty(), "a path that names no folder is empty");
  }

  // Whatever a drive or share path holds, the host path it maps to stays in the prefix's
  // drives or names nothing.
  PosixFileSystem fs(kPrefix);
  const bool windowsRooted = (value.size() >= 2 && value[1] == ':' &&
                              ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z'))) ||
                             (value.size() >= 2 && value[0] == '\\' && (value[1] == '\\' || value[1] == '?'));
  if (windowsRooted && value.find('\0') == std::string::npos) {
    const std::string host = fs.HostPath(value);
    const bool inPrefix = host.rfind(std::string(kPrefix) + "/dosdevices/", 0) == 0;
    fuzz::Check(inPrefix || host.rfind("/nonexistent-drive/", 0) == 0, "a drive path maps into the prefix or nowhere");
    if (inPrefix) fuzz::Check(!Climbs(host, "/"), "a drive path's host path never climbs");
  }

  const std::string shown = EscapeForReport(value);
  fuzz::Check(!HasControl(shown), "a report line holds no control character");
  if (IsPlainName(value)) {
    fuzz::Check(value.find_first_of("\\/") == std::string::npos, "a plain name holds no separator");
    // Beyond ASCII a stray byte of 0x80-0x9F is escaped (a Latin-1 terminal takes it for
    // a control), though the name is a sound name.
    const bool ascii =
        std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) fuzz::Check(shown == value, "a plain ASCII name is shown as it is");
  }
  return 0;
}
