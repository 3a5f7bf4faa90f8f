#pragma once
#include <string>

namespace korvalin {

inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::string WithTrailingBackslash(const std::string& path);
std::string WithoutTrailingBackslash(const std::string& path);

// What GetFullPathNameW does against a given current folder instead of the process's:
// a relative path is joined to `base`, a path that starts with one separator starts at the
// root of `base`'s drive, "." and ".." steps are resolved. `base` is absolute: a drive path
// ("C:\FS9\") or, on POSIX hosts, a path from "/"; the result keeps that style's separator.
std::string MakeAbsolute(const std::string& path, const std::string& base);

}  // namespace korvalin
