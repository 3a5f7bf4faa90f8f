/*
 * Builds the candidate folder paths and returns the first that the caller's test confirms, or an
 * empty string.
 */
#include "common/package_folders.h"

namespace korvalin {

std::string FindOfficialFolder(const std::string& packagesFolder, const PathTest& isFile) {
  for (const char* store : {"Official\\Steam\\", "Official\\OneStore\\"}) {
    std::string official = packagesFolder + store;
    // Testing for a file inside passes over a store folder left without its packages.
    if (isFile(official + "fs-base\\layout.json")) return official;
  }
  return "";
}

std::string FindCommunityFolder(const std::string& packagesFolder, const PathTest& isDirectory) {
  const std::string community = packagesFolder + "Community\\";
  return isDirectory(community) ? community : "";
}

}  // namespace korvalin
