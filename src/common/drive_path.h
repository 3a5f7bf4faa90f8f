#pragma once
#include <string>
#include <string_view>

namespace korvalin {

// Why a Windows path read from a registry or config value names no folder we may use.
enum class DrivePathProblem {
  None,
  Empty,     // nothing there
  Relative,  // "docs", ".", "C:docs": relative to a current folder we do not have
  NoDrive,   // "\tmp\x": the root of whichever drive is current
  Network,   // "\\server\share", "\\?\UNC\...", "\\.\pipe\...": not on a drive of the prefix
};

struct DrivePath {
  std::string path;  // "C:\a\b", with the separator the value ended with; empty with a problem
  DrivePathProblem problem = DrivePathProblem::None;
};

// A Windows path as a program under Wine resolves it, and no further: "\\?\" and "\??\"
// prefixes are taken off, '/' separates like '\', "." steps vanish and ".." steps stop at
// the drive's root (Wine keeps "C:\..\..\x" on C:, so must we). Only a path on a drive
// letter resolves; anything else names no folder of the prefix.
DrivePath ResolveDrivePath(std::string_view value);

// The words for a problem, to follow "it is": "empty", "relative", ...
const char* DescribeDrivePathProblem(DrivePathProblem problem);

}  // namespace korvalin
