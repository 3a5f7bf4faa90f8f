/*
 * Turns folder names from configuration files into usable paths by working on their text alone.
 */
#include "airportdb/library/scenery_paths.h"

#include "common/ascii.h"
#include "common/drive_path.h"
#include "common/win_path.h"

namespace korvalin {

std::optional<std::string> ResolveLibraryPath(const std::string& value, const std::string& base) {
  std::string path = base.empty() ? value : MakeAbsolute(value, base);
  // Tested after the base is applied, so the joined path is what gets judged.
  if (ResolveDrivePath(path).problem == DrivePathProblem::Network) return std::nullopt;
  return path;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // "C:\" keeps its single separator.
  if (folder.empty() || IsPathSeparator(folder.back())) return folder + name;
  return folder + (folder[0] == '/' ? '/' : '\\') + name;
}

std::string BglFolderOf(const std::string& areaFolder) {
  std::string folder = areaFolder;
  while (folder.size() > 1 && IsPathSeparator(folder.back())) folder.pop_back();
  const size_t separator = folder.find_last_of("\\/");
  // The whole last name is compared, so "My scenery" still gets a subfolder.
  const std::string last = separator == std::string::npos ? folder : folder.substr(separator + 1);
  return EqualNoCase(last, "scenery") ? folder : JoinPath(folder, "scenery");
}

}  // namespace korvalin
