#include "common/drive_path.h"

#include <vector>

#include "common/ascii.h"

namespace korvalin {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool HasDrive(std::string_view p) { return p.size() >= 2 && IsDriveLetter(p[0]) && p[1] == ':'; }

// The NT and Win32 prefixes that hand a path to the object manager unparsed; Wine takes
// what follows as an ordinary path, so do we.
std::string_view WithoutLongPrefix(std::string_view value, bool& hadPrefix) {
  for (std::string_view prefix : {"\\\\?\\", "\\??\\", "\\\\.\\"}) {
    if (value.substr(0, prefix.size()) == prefix) {
      hadPrefix = true;
      return value.substr(prefix.size());
    }
  }
  hadPrefix = false;
  return value;
}

}  // namespace

DrivePath ResolveDrivePath(std::string_view value) {
  if (value.empty()) return {{}, DrivePathProblem::Empty};
  bool hadPrefix = false;
  const std::string_view path = WithoutLongPrefix(value, hadPrefix);
  if (!HasDrive(path)) {
    // After a prefix, anything but a drive is a network share or a device.
    if (hadPrefix || (IsSeparator(path[0]) && path.size() > 1 && IsSeparator(path[1])))
      return {{}, DrivePathProblem::Network};
    return {{}, !path.empty() && IsSeparator(path[0]) ? DrivePathProblem::NoDrive : DrivePathProblem::Relative};
  }
  // "C:" and "C:docs" are relative to the current folder of drive C:.
  if (path.size() == 2 || !IsSeparator(path[2])) return {{}, DrivePathProblem::Relative};

  std::vector<std::string_view> names;
  size_t start = 3;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string_view name = path.substr(start, end - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  DrivePath out;
  out.path = std::string(1, AsciiUpper(path[0])) + ":\\";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out.path += '\\';
    out.path += names[i];
  }
  if (!names.empty() && IsSeparator(path.back())) out.path += '\\';
  return out;
}

const char* DescribeDrivePathProblem(DrivePathProblem problem) {
  switch (problem) {
    case DrivePathProblem::None: return "a folder on a drive";
    case DrivePathProblem::Empty: return "empty";
    case DrivePathProblem::Relative: return "a relative path";
    case DrivePathProblem::NoDrive: return "a path without a drive letter";
    case DrivePathProblem::Network: return "a network or device path";
  }
  return "";
}

}  // namespace korvalin
