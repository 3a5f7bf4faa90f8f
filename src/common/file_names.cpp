/*
 * Cuts paths up as plain text, without touching the disk.
 */
#include "common/file_names.h"

#include "common/ascii.h"

namespace korvalin {

std::string FileBaseName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

std::string FileExtension(const std::string& path) {
  // Whichever of the four comes last decides: in "C:\a.b\ABCD" that is the backslash, so the
  // folder's dot is not taken for an extension.
  const size_t pos = path.find_last_of(".\\/:");
  if (pos == std::string::npos || path[pos] != '.') return {};
  return path.substr(pos);
}

bool HasExtension(const std::string& path, const std::string& ext) { return EqualNoCase(FileExtension(path), ext); }

std::string DialogFolderOf(const std::string& path) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return {};
  // "C:" alone would mean the drive's current folder, not its root.
  const bool driveRoot = slash == 2 && path[1] == ':';
  return path.substr(0, driveRoot ? slash + 1 : slash);
}

}  // namespace korvalin
