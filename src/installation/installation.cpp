#include "installation/installation.h"

#include "common/win_path.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace korvalin {
namespace {

const char kFs9Value[] = "EXE Path";
const char kFsxValue[] = "SetupPath";
const char kFsxSteamValue[] = "install_path";
const char kFsxSteamUserValue[] = "AppPath";
const char kLangValue[] = "LangID";
constexpr uint32_t kRussian = 1049;

std::string ExistingOr(FileSystem& fs, const std::string& folder, const std::string& fallback) {
  return fs.IsDirectory(folder) ? folder : fallback;
}

}  // namespace

const char kFs9Key[] = "\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0";
const char kFsxKey[] = "\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
const char kFsxSteamKey[] = "\\SOFTWARE\\DovetailGames\\FSX";
const char kFsxSteamUserKey[] = "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0";

std::string DataFolderIn(const std::string& commonData, char separator) {
  return commonData + kCompanyFolder + separator + kProductFolder + separator;
}

void CreateDataFolder(FileSystem& fs, const std::string& commonDataPath) {
  const std::string company = commonDataPath + kCompanyFolder + "\\";
  if (!fs.IsDirectory(company)) fs.CreateFolder(company);
  const std::string product = DataFolderIn(commonDataPath, '\\');
  if (!fs.IsDirectory(product)) fs.CreateFolder(product);
}

SimRoots ReadSimRoots(Registry& registry) {
  SimRoots roots;
  // The two values are stored in opposite forms: FS9's without the trailing backslash.
  if (auto fs9 = registry.ReadString(kFs9Key, kFs9Value)) roots.fs9 = *fs9 + "\\";
  if (auto fsx = registry.ReadString(kFsxKey, kFsxValue); fsx && !fsx->empty()) {
    roots.fsx = *fsx;
    return roots;
  }
  // The Steam Edition's values are not known to end with a backslash, and every folder
  // below the root is appended to it.
  std::optional<std::string> steam = registry.ReadString(kFsxSteamKey, kFsxSteamValue);
  if (!steam || steam->empty()) steam = registry.ReadUserString(kFsxSteamUserKey, kFsxSteamUserValue);
  if (steam && !steam->empty()) {
    roots.fsx = WithTrailingBackslash(*steam);
    roots.fsxSteamEdition = true;
  }
  return roots;
}

void WriteSimRoot(InstallPaths& paths, Registry& registry, Sim sim, const std::string& folder) {
  if (sim == Sim::FS9) {
    registry.WriteString(kFs9Key, kFs9Value, WithoutTrailingBackslash(folder));
    paths.fs9Path = WithTrailingBackslash(folder);
  } else {
    registry.WriteString(kFsxKey, kFsxValue, WithTrailingBackslash(folder));
    paths.fsxPath = WithTrailingBackslash(folder);
    // The boxed key now names the root, as the next start-up will read it.
    paths.fsxSteamEdition = false;
  }
}

void CheckAircraftFolders(InstallPaths& paths, FileSystem& fs) {
  for (size_t i = 0; i < std::size(kAircraftFolders); ++i) {
    const std::string& root = kAircraftFolders[i].sim == Sim::FS9 ? paths.fs9Path : paths.fsxPath;
    const bool present = !root.empty() && fs.IsDirectory(root + kAircraftFolders[i].planFolder);
    paths.aircraftState[i] = present ? static_cast<uint8_t>(i + 1) : 0;
  }
}

std::pair<std::string, std::string> FindPlnFolders(const InstallPaths& paths, Registry& registry, FileSystem& fs) {
  std::pair<std::string, std::string> folders;
  folders.first = ExistingOr(fs, paths.myDocsPath + "Flight Simulator Files\\", paths.myDocsPath);
  std::string fsxName;
  if (auto lang = registry.ReadDword(kFsxKey, kLangValue))
    fsxName = *lang == kRussian ? "Файлы Flight Simulator X\\" : "Flight Simulator X Files\\";
  folders.second = ExistingOr(fs, paths.myDocsPath + fsxName, paths.myDocsPath);
  return folders;
}

void InitPaths(InstallPaths& paths, Registry& registry, Shell& shell, FileSystem& fs) {
  paths.myDocsPath = shell.SpecialFolder(ShellFolder::Documents) + "\\";
  paths.commonDataPath = shell.SpecialFolder(ShellFolder::CommonAppData) + "\\";
  paths.dataFolder = DataFolderIn(paths.commonDataPath, '\\');
  const SimRoots roots = ReadSimRoots(registry);
  paths.fs9Path = roots.fs9;
  paths.fsxPath = roots.fsx;
  paths.fsxSteamEdition = roots.fsxSteamEdition;
  if (!paths.fs9Path.empty() || !paths.fsxPath.empty()) CheckAircraftFolders(paths, fs);
  std::tie(paths.fs9PlnPath, paths.fsxPlnPath) = FindPlnFolders(paths, registry, fs);
}

bool IsSimRoot(FileSystem& fs, Sim sim, const std::string& folder) {
  // An FSX folder needs only its own executable: FS9's would never be there.
  if (sim == Sim::FSX) return fs.IsFile(folder + "\\fsx.exe");
  return fs.IsFile(folder + "\\fs9.exe") && fs.IsFile(folder + "\\fs2000.cfg");
}

}  // namespace korvalin
