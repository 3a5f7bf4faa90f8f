#include "cli/posix_cli_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace korvalin {
namespace {

std::string Absolute(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved)) return resolved;
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0777);
    if (slash == std::string::npos) break;
  }
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::string PosixCliHost::SimFolder(const std::string& userPath) {
  // Matched without regard to case first, as everything below it is; a prefix found only
  // through the exact spelling would drop the add-ons on drive letters without a word.
  const std::string host = Absolute(fs_.HostPath(Absolute(userPath)));
  // A simulator under Wine names its own folders by drive letter (scenery.cfg holds
  // "D:\Addon\..." and "\scenery"), so the engine works in the drive paths of its prefix.
  const std::string prefix = FindWinePrefix(host);
  if (!prefix.empty()) {
    const std::string drivePath = WinePathFor(prefix, host);
    if (!drivePath.empty()) {
      fs_.SetWinePrefix(prefix);
      return drivePath.back() == '\\' ? drivePath : drivePath + "\\";
    }
  }
  return WithSlash(host);
}

namespace {

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : ".";
}

// Where Linux keeps an application's data: the common data folder of Windows.
std::string DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  return xdg && *xdg ? xdg : Home() + "/.local/share";
}

}  // namespace

InstallPaths PosixCliHost::Discover() {
  // Linux has no registry to name the simulators: their folders are given on the command line.
  InstallPaths p;
  p.myDocsPath = WithSlash(Home());
  p.commonDataPath = WithSlash(DataHome());
  p.dataFolder = DataFolderIn(p.commonDataPath, '/');
  p.fs9PlnPath = p.myDocsPath;
  p.fsxPlnPath = p.myDocsPath;
  return p;
}

std::string PosixCliHost::DataFolder(const std::string& userPath, bool create) {
  std::string folder = userPath;
  if (folder.empty()) folder = DataFolderIn(WithSlash(DataHome()), '/');
  folder = Absolute(folder);
  if (create) MakeFolders(folder);
  return WithSlash(folder);
}

bool PosixCliHost::ShowProgress() { return isatty(STDERR_FILENO) != 0; }

}  // namespace korvalin
