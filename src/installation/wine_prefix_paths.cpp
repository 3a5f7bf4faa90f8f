#include "installation/wine_prefix_paths.h"

#include "common/error.h"
#include "platform/file_system.h"
#include "platform/wine_prefix.h"

namespace korvalin {
namespace {

// The file's text, or none: a prefix whose registry cannot be read names no folders, and
// the command line's own options still work.
std::string ReadIfThere(FileSystem& fs, const std::string& path) {
  try {
    return fs.ReadFile(path);
  } catch (const Error&) {
    return std::string();
  }
}

}  // namespace

InstallPaths FindPathsInWinePrefix(FileSystem& fs, const std::string& prefix) {
  WinePrefixRegistry registry(RegistryFile(ReadIfThere(fs, prefix + "system.reg")),
                              RegistryFile(ReadIfThere(fs, prefix + "user.reg")));
  WinePrefixShell shell(registry);
  InstallPaths paths;
  InitPaths(paths, registry, shell, fs);
  if (paths.myDocsPath == "\\") {
    // A user without a documents folder in the registry: no folder beats the drive's root.
    paths.myDocsPath.clear();
    paths.plnFolders.clear();
  }
  return paths;
}

}  // namespace korvalin
