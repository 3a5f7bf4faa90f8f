#include "cli/posix_cli_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "common/error.h"
#include "installation/wine_prefix_paths.h"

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

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : ".";
}

// Where Linux keeps an application's data: the common data folder of Windows.
std::string DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  return xdg && *xdg ? xdg : Home() + "/.local/share";
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Wine makes "dosdevices" when it first sets a prefix up; without it no drive letter
// leads anywhere, so a folder lacking it is no prefix to read.
bool IsWinePrefix(const std::string& folder) { return IsFolder(WithSlash(folder) + "dosdevices"); }

}  // namespace

std::string PosixCliHost::ExpandPath(const std::string& typed) {
  if (typed == "~" || typed.rfind("~/", 0) == 0) return Home() + typed.substr(1);
  return typed;
}

void PosixCliHost::SetWinePrefix(const std::string& folder) {
  if (!IsWinePrefix(folder))
    throw Error(ErrorKind::NotFound, "\"" + folder + "\" is not a Wine prefix: it has no dosdevices folder.");
  UsePrefix(WithSlash(Absolute(folder)));
}

void PosixCliHost::UsePrefix(const std::string& prefix) {
  prefix_ = prefix;
  found_.reset();
  fs_.SetWinePrefix(prefix);
}

const std::string& PosixCliHost::Prefix() {
  if (!prefix_) {
    const char* env = std::getenv("WINEPREFIX");
    const std::string folder = env && *env ? env : Home() + "/.wine";
    if (IsWinePrefix(folder))
      UsePrefix(WithSlash(Absolute(folder)));
    else
      prefix_ = std::string();
  }
  return *prefix_;
}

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
      // The file system maps one prefix's drives: the simulator's prefix is then the one
      // whose data folder and plan folders are meant.
      if (WithSlash(prefix) != Prefix()) UsePrefix(WithSlash(prefix));
      return drivePath.back() == '\\' ? drivePath : drivePath + "\\";
    }
  }
  return WithSlash(host);
}

InstallPaths PosixCliHost::Discover() {
  // A Wine prefix names the folders as korvalin.exe finds them there, so the table one
  // program builds is the one the other reads.
  if (!Prefix().empty()) {
    if (!found_) found_ = FindPathsInWinePrefix(fs_, Prefix());
    return *found_;
  }
  // Linux has no registry to name the simulators: their folders are given on the command line.
  InstallPaths p;
  p.myDocsPath = WithSlash(Home());
  p.folders.commonDataPath = WithSlash(DataHome());
  p.folders.dataFolder = DataFolderIn(p.folders.commonDataPath, '/');
  for (const Simulator& simulator : Simulators()) p.plnFolders[simulator.sim] = p.myDocsPath;
  return p;
}

std::string PosixCliHost::DataFolder(const std::string& userPath, bool create) {
  if (userPath.empty() && !Prefix().empty()) {
    const InstallPaths found = Discover();
    if (create) CreateDataFolder(fs_, found.folders.commonDataPath);
    return found.folders.dataFolder;
  }
  std::string folder = userPath;
  if (folder.empty()) folder = DataFolderIn(WithSlash(DataHome()), '/');
  folder = Absolute(folder);
  if (create) MakeFolders(folder);
  return WithSlash(folder);
}

bool PosixCliHost::ShowProgress() { return isatty(STDERR_FILENO) != 0; }

}  // namespace korvalin
