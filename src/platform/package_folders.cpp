/*
 * Builds each candidate path by plain concatenation, so the packages folder must already end with
 * a separator, and returns it only if the file system confirms it.
 */
#include "platform/package_folders.h"

#include "platform/file_system.h"

namespace korvalin {

std::string FindOfficialFolder(FileSystem& fs, const std::string& packagesFolder) {
  for (const char* store : {"Official\\Steam\\", "Official\\OneStore\\"}) {
    std::string official = packagesFolder + store;
    // A Steam folder without this file is passed over, and OneStore is tried next.
    if (fs.IsFile(official + "fs-base\\layout.json")) return official;
  }
  return "";
}

std::string FindCommunityFolder(FileSystem& fs, const std::string& packagesFolder) {
  const std::string community = packagesFolder + "Community\\";
  return fs.IsDirectory(community) ? community : "";
}

}  // namespace korvalin
