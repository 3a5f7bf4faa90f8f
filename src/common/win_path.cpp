/*
 * Resolves paths purely as text, without asking the file system or the process for its current
 * folder. MakeAbsolute decides whether the path or the base supplies the root, SplitRoot cuts that
 * root off, and Normalize puts the steps back together with a single kind of separator.
 */
#include "common/win_path.h"

#include <cctype>
#include <vector>

namespace korvalin {
namespace {

bool HasDrive(const std::string& p) {
  // The cast matters: std::isalpha is undefined for the negative values a plain char can have.
  return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

bool IsUnc(const std::string& p) { return p.size() >= 2 && p[0] == '\\' && p[1] == '\\'; }

// Root and the rest of an absolute path: "C:\" + "a\b", "/" + "a/b", "\\srv\share\" + "a".
void SplitRoot(const std::string& p, std::string& root, std::string& rest) {
  size_t len = 0;
  if (HasDrive(p)) {
    len = 2;
  } else if (IsUnc(p)) {
    size_t server = p.find_first_of("\\/", 2);
    size_t share = server == std::string::npos ? server : p.find_first_of("\\/", server + 1);
    // A UNC path without a separator after its share is all root.
    len = share == std::string::npos ? p.size() : share;
  }
  // The root is cut without its separator, which stays at the front of the rest: "C:\a" gives "C:"
  // and "\a". Normalize adds it back.
  root = p.substr(0, len);
  rest = p.substr(len);
}

std::string Normalize(const std::string& root, const std::string& rest, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find_first_of("\\/", start);
    if (end == std::string::npos) end = rest.size();
    std::string part = rest.substr(start, end - start);
    if (part == "..") {
      // At the root there is no step left to remove, so further ".." steps are dropped and the
      // path never climbs above it.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = root;
  // Added even when no step remains, so a bare root comes out as "C:\"; the trailing separator
  // below therefore needs at least one step.
  out += sep;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  // A trailing separator of the input survives, as GetFullPathNameW keeps it.
  if (!parts.empty() && !rest.empty() && IsPathSeparator(rest.back())) out += sep;
  return out;
}

}  // namespace

std::string WithTrailingBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '\\') return path;
  // An empty path becomes "\".
  return path + '\\';
}

std::string WithoutTrailingBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '\\') return path.substr(0, path.size() - 1);
  return path;
}

std::string MakeAbsolute(const std::string& path, const std::string& base) {
  const char sep = (!base.empty() && base[0] == '/') ? '/' : '\\';
  std::string root, rest;
  if (HasDrive(path) || IsUnc(path)) {
    SplitRoot(path, root, rest);
    return Normalize(root, rest, '\\');
  }
  SplitRoot(base, root, rest);
  if (!path.empty() && IsPathSeparator(path[0])) return Normalize(root, path, sep);
  // The extra separator lets a base lack its own at the end; where it has one, Normalize drops the
  // empty step between the two.
  return Normalize(root, rest + sep + path, sep);
}

}  // namespace korvalin
