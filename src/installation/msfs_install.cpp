/*
 * Finds the packages folders of a Microsoft Flight Simulator installation in two ways.
 * FindMsfsInstall tries each entry of the simulator's packagesSources: ReadEdition loads that
 * edition's UserCfg.opt, takes the folder from its text, resolves it as a drive path and has
 * FillPackagesFolders check the disk; the candidates left are compared by the time of their
 * UserCfg.opt. MsfsInstallAt starts from a folder its caller gives, so it reads no configuration
 * file and shares only the check on disk. Nothing is kept between calls: warnings and the `gone`
 * candidate go into the caller's objects.
 */
#include "installation/msfs_install.h"

#include "common/ascii.h"
#include "common/drive_path.h"
#include "common/error.h"
#include "common/listed_name.h"
#include "common/package_folders.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

constexpr std::string_view kPackagesKey = "InstalledPackagesPath";
// Lets folder names be joined by plain concatenation. An empty folder stays empty, as a lone "\"
// would name a drive's root; "D:\MSFS" becomes "D:\MSFS\", and one ending with "/" is left alone.
std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// The reference points into `folders`, which must outlive it.
const std::string& BaseFolder(const SimFolders& folders, AppDataFolder base) {
  return base == AppDataFolder::Local ? folders.localAppDataPath : folders.roamingAppDataPath;
}

// The file's bytes, or none with a warning when it is there but cannot be read as one.
std::optional<std::string> ReadUserCfg(FileSystem& fs, const std::string& path, std::vector<std::string>& warnings) {
  try {
    return ReadFileWithin(fs, path, kConfigFileLimit);
  } catch (const Error& e) {
    warnings.push_back(EscapeForReport(std::string("Warning: ") + e.what()));
    return std::nullopt;
  }
}

// Whether `a`'s UserCfg.opt was written after `b`'s; without times, no.
bool Newer(FileSystem& fs, const MsfsInstall& a, const MsfsInstall& b) {
  // Strictly later: of two files with equal times neither is newer, so the one already held stays.
  const std::optional<FileTime> aTime = fs.ModifiedTime(a.userCfg), bTime = fs.ModifiedTime(b.userCfg);
  return aTime && bTime && *aTime > *bTime;
}

// Fills in the folders below the packages folder; false when it does not hold what the
// simulator installs there.
bool FillPackagesFolders(FileSystem& fs, const Simulator& simulator, MsfsInstall& install) {
  const std::string& packages = install.packagesFolder;
  if (!fs.IsDirectory(packages)) return false;
  // Set before the switch because the streamed case is decided by it. With MsfsPackages an empty
  // communityFolder is no failure.
  install.communityFolder =
      FindCommunityFolder(packages, [&](const std::string& path) { return fs.IsDirectory(path); });
  switch (simulator.library) {
    case SceneryLibraryKind::MsfsPackages: break;
    // The stock scenery is streamed: no Official folder holds it, and the Community folder is
    // all MSFS 2024 keeps there, so any other folder would do without it.
    case SceneryLibraryKind::Streamed: return !install.communityFolder.empty();
    case SceneryLibraryKind::SceneryCfg:
    case SceneryLibraryKind::SceneryCfgAndAddOns: return false;  // no packages folder of its own
  }
  // Asks for files where the Community search asks for folders, so bare directories below Official
  // do not qualify.
  install.officialFolder = FindOfficialFolder(packages, [&](const std::string& path) { return fs.IsFile(path); });
  return !install.officialFolder.empty();
}

std::optional<MsfsInstall> ReadEdition(FileSystem& fs, const SimFolders& folders, const Simulator& simulator,
                                       size_t source, std::vector<std::string>& warnings,
                                       std::optional<MsfsInstall>* gone) {
  const PackagesSource& edition = simulator.packagesSources[source];
  const std::string& base = BaseFolder(folders, edition.base);
  // With an empty base the path below would be relative and could match a file in the current
  // folder.
  if (base.empty()) return std::nullopt;
  MsfsInstall install;
  install.source = source;
  install.userCfg = base + edition.userCfgFolder + "UserCfg.opt";
  // An edition that is not installed is the ordinary case and gives no warning.
  if (!fs.IsFile(install.userCfg)) return std::nullopt;
  const std::optional<std::string> bytes = ReadUserCfg(fs, install.userCfg, warnings);
  if (!bytes) return std::nullopt;
  const std::string value = InstalledPackagesPath(*bytes);
  if (value.empty()) {
    warnings.push_back(
        EscapeForReport("Warning: " + install.userCfg + " has no " + std::string(kPackagesKey) + "; it is not used."));
    return std::nullopt;
  }
  const DrivePath drive = ResolveDrivePath(value);
  if (drive.problem != DrivePathProblem::None) {
    warnings.push_back(EscapeForReport("Warning: the " + std::string(kPackagesKey) + " of " + install.userCfg + " (" +
                                       value + ") is " + DescribeDrivePathProblem(drive.problem) +
                                       "; it names no packages folder."));
    return std::nullopt;
  }
  install.packagesFolder = WithBackslash(drive.path);
  install.plnFolder = base + edition.plnFolder;
  // Must come before FillPackagesFolders, which also returns false for a missing folder and would
  // turn it into the warning below.
  if (gone && !fs.IsDirectory(install.packagesFolder)) {
    // Keeps the latest of several: with files written at 100 and then 200, the second replaces the
    // first. A value the caller left in `*gone` is compared too.
    if (!*gone || Newer(fs, install, **gone)) *gone = install;
    return std::nullopt;
  }
  if (!FillPackagesFolders(fs, simulator, install)) {
    warnings.push_back(EscapeForReport("Warning: the " + std::string(kPackagesKey) + " of " + install.userCfg + " (" +
                                       value + ") holds no " + simulator.fullName + " packages; it is not used."));
    return std::nullopt;
  }
  return install;
}

}  // namespace

std::string InstalledPackagesPath(std::string_view userCfg) {
  size_t start = 0;
  while (start < userCfg.size()) {
    size_t end = userCfg.find('\n', start);
    // A last line without a line feed ends with the text; `start` then lies past the end and the
    // loop stops.
    if (end == std::string_view::npos) end = userCfg.size();
    const std::string_view line = TrimBlanksAndControls(userCfg.substr(start, end - start));
    start = end + 1;
    // The key, then blanks, then the folder: a longer key that merely starts alike is
    // another setting.
    if (!StartsWithNoCase(line, kPackagesKey)) continue;
    std::string_view rest = line.substr(kPackagesKey.size());
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') continue;
    rest = TrimBlanksAndControls(rest);
    // Each quote is taken off by itself, so an unclosed "D:\Open still gives D:\Open. A lone quote
    // leaves nothing after the first step, hence the second test for empty before back().
    if (!rest.empty() && rest.front() == '"') rest.remove_prefix(1);
    if (!rest.empty() && rest.back() == '"') rest.remove_suffix(1);
    return std::string(rest);
  }
  return "";
}

std::optional<MsfsInstall> FindMsfsInstall(FileSystem& fs, const SimFolders& folders, Sim sim,
                                           std::vector<std::string>& warnings, std::optional<MsfsInstall>* gone) {
  const Simulator& simulator = SimulatorOf(sim);
  std::optional<MsfsInstall> found;
  std::optional<FileTime> foundTime;
  // The order of packagesSources is the order of preference when times do not decide.
  for (size_t source = 0; source < simulator.packagesSources.size(); ++source) {
    std::optional<MsfsInstall> install = ReadEdition(fs, folders, simulator, source, warnings, gone);
    if (!install) continue;
    const std::optional<FileTime> time = fs.ModifiedTime(install->userCfg);
    // Without times to compare, the edition looked for first keeps its place.
    if (!found || (time && foundTime && *time > *foundTime)) {
      found = std::move(install);
      // May be empty; then no later edition can replace this one, whatever its time.
      foundTime = time;
    }
  }
  // One usable edition is enough: a candidate in `*gone` is dropped even when its UserCfg.opt is
  // the newer.
  if (found && gone) gone->reset();
  return found;
}

std::optional<MsfsInstall> MsfsInstallAt(FileSystem& fs, const SimFolders& folders, Sim sim,
                                         const std::string& packagesFolder) {
  const Simulator& simulator = SimulatorOf(sim);
  MsfsInstall install;
  install.packagesFolder = WithBackslash(packagesFolder);
  if (!FillPackagesFolders(fs, simulator, install)) return std::nullopt;
  // Only the PLN folder depends on the edition here. When no edition's folder exists, `source`
  // stays 0 and plnFolder empty.
  for (size_t source = 0; source < simulator.packagesSources.size(); ++source) {
    const PackagesSource& edition = simulator.packagesSources[source];
    const std::string& base = BaseFolder(folders, edition.base);
    if (base.empty() || !fs.IsDirectory(base + edition.plnFolder)) continue;
    install.source = source;
    install.plnFolder = base + edition.plnFolder;
    break;
  }
  return install;
}

}  // namespace korvalin
