#include "cli/posix_cli_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

#include "common/error.h"
#include "common/listed_name.h"
#include "installation/wine_prefix_paths.h"
#include "workflow/texts.h"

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
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0777);
    if (slash == std::string::npos) break;
  }
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// The home folder, or none: without HOME nothing below it is looked for, least of all a
// "./.wine" in whatever folder the command runs in.
std::optional<std::string> HomeFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  return std::string(home);
}

// Where Linux keeps an application's data: the common data folder of Windows. None
// without XDG_DATA_HOME and HOME: the current folder is no place for the table.
std::optional<std::string> DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg);
  if (const std::optional<std::string> home = HomeFolder()) return *home + "/.local/share";
  return std::nullopt;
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
  const std::optional<std::string> home = HomeFolder();
  if (home && (typed == "~" || typed.rfind("~/", 0) == 0)) return *home + typed.substr(1);
  return typed;
}

void PosixCliHost::SetWinePrefix(const std::string& folder) {
  if (!IsWinePrefix(folder)) throw Error(ErrorKind::NotFound, NotAWinePrefix(folder));
  UsePrefix(WithSlash(Absolute(folder)));
}

void PosixCliHost::RequireOwnFolder(const std::string& folder, const char* what) const {
  const std::optional<uid_t> owner = OwnerOf(folder);
  if (owner && *owner != user_) throw Error(ErrorKind::Damaged, NotYourFolder(EscapeForReport(folder), what));
}

void PosixCliHost::UsePrefix(const std::string& prefix) {
  // Another user could have made the prefix to steer what we read and where we write.
  RequireOwnFolder(prefix, kWinePrefixWord);
  prefix_ = prefix;
  found_.reset();
  fs_.SetWinePrefix(prefix);
}

const std::string& PosixCliHost::Prefix() {
  if (!prefix_) {
    // The prefix is the one named, as Wine takes it: never one found near a folder.
    const char* env = std::getenv("WINEPREFIX");
    std::optional<std::string> folder;
    if (env && *env)
      folder = env;
    else if (const std::optional<std::string> home = HomeFolder())
      folder = *home + "/.wine";
    if (folder && IsWinePrefix(*folder))
      UsePrefix(WithSlash(Absolute(*folder)));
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
  // "D:\Addon\..." and "\scenery"), so the engine works in the drive paths of the prefix
  // in use, for a folder inside that prefix. One outside it is a plain folder: its drive
  // letters lead nowhere rather than into a prefix that happens to lie around it.
  const std::string& prefix = Prefix();
  if (!prefix.empty() && WithSlash(host).rfind(prefix, 0) == 0) {
    const std::string drivePath = WinePathFor(prefix, host);
    if (!drivePath.empty()) return drivePath.back() == '\\' ? drivePath : drivePath + "\\";
  }
  return WithSlash(host);
}

std::string LanguageTagOfLocale(const std::string& locale) {
  std::string tag = locale.substr(0, locale.find_first_of(".@"));
  if (tag == "C" || tag == "POSIX") return std::string();
  for (char& c : tag)
    if (c == '_') c = '-';
  return tag;
}

InstallPaths PosixCliHost::Discover() {
  // A Wine prefix names the folders as korvalin.exe finds them there, so the table one
  // program builds is the one the other reads.
  if (!Prefix().empty()) {
    if (!found_) found_ = FindPathsInWinePrefix(fs_, Prefix(), &warnings_);
    return *found_;
  }
  // Linux has no registry to name the simulators: their folders are given on the command line.
  InstallPaths p;
  const std::optional<std::string> home = HomeFolder();
  const std::optional<std::string> dataHome = DataHome();
  // Without a prefix there is no Documents folder of a simulator's: PLN files are proposed
  // in the home folder, and add-on packages are read only where the command line names them.
  const std::string homeFolder = home ? WithSlash(*home) : std::string();
  if (dataHome) {
    p.folders.commonDataPath = WithSlash(*dataHome);
    p.folders.dataFolder = DataFolderIn(p.folders.commonDataPath, '/');
  }
  for (const Simulator& simulator : Simulators()) p.plnFolders[simulator.sim] = homeFolder;
  // The language a program asks the locale for: LC_ALL overrides LC_MESSAGES, which
  // overrides LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      p.folders.language = LanguageTagOfLocale(value);
      break;
    }
  }
  return p;
}

std::string PosixCliHost::DataFolder(const std::string& userPath, bool create) {
  if (userPath.empty() && !Prefix().empty()) {
    const InstallPaths found = Discover();
    if (create) {
      CreateDataFolder(fs_, found.folders.commonDataPath);
      RequireOwnFolder(Absolute(fs_.HostPath(found.folders.dataFolder)), kDataFolderWord);
    }
    return found.folders.dataFolder;
  }
  std::string folder = userPath;
  if (folder.empty()) {
    const std::optional<std::string> dataHome = DataHome();
    if (!dataHome) throw Error(ErrorKind::NotConfigured, kNoHomeForData);
    folder = DataFolderIn(WithSlash(*dataHome), '/');
  }
  folder = Absolute(folder);
  if (create) {
    MakeFolders(folder);
    if (userPath.empty()) RequireOwnFolder(folder, kDataFolderWord);
  }
  return WithSlash(folder);
}

std::vector<std::string> PosixCliHost::TakeWarnings() { return std::exchange(warnings_, {}); }

bool PosixCliHost::ShowProgress() { return isatty(STDERR_FILENO) != 0; }

}  // namespace korvalin
