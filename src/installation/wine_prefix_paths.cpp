#include "installation/wine_prefix_paths.h"

#include "common/error.h"
#include "common/listed_name.h"
#include "platform/file_system.h"
#include "platform/wine_prefix.h"

namespace korvalin {
namespace {

// The file's text, or none: a prefix whose registry cannot be read names no folders, and
// the command line's own options still work. A file larger than any registry file is not
// read at all (a sparse one of 100 GB would take the memory of the machine), and says so.
std::string ReadIfThere(FileSystem& fs, const std::string& path, std::vector<std::string>& warnings) {
  try {
    return ReadFileWithin(fs, path, kRegistryFileLimit);
  } catch (const Error& e) {
    if (e.Kind() == ErrorKind::Damaged) warnings.push_back(EscapeForReport(std::string("Warning: ") + e.what()));
    return std::string();
  }
}

}  // namespace

InstallPaths FindPathsInWinePrefix(FileSystem& fs, const std::string& prefix, std::vector<std::string>* warnings) {
  std::vector<std::string> found;
  const std::string system = prefix + "system.reg";
  const std::string user = prefix + "user.reg";
  WinePrefixRegistry registry(RegistryFile(ReadIfThere(fs, system, found)), RegistryFile(ReadIfThere(fs, user, found)),
                              system, user);
  WinePrefixShell shell(registry);
  InstallPaths paths;
  InitPaths(paths, registry, shell, fs, &found);
  if (paths.folders.documentsPath == "\\") {
    // A user without a documents folder in the registry: no folder beats the drive's root.
    paths.folders.documentsPath.clear();
    paths.plnFolders.clear();
  }
  if (warnings) {
    warnings->insert(warnings->end(), found.begin(), found.end());
    warnings->insert(warnings->end(), registry.Warnings().begin(), registry.Warnings().end());
  }
  return paths;
}

}  // namespace korvalin
