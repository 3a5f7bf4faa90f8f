#include "installation/installation.h"

#include "common/win_path.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace korvalin {
namespace {

const char kFs9Value[] = "EXE Path";
const char kFsxValue[] = "SetupPath";
const char kLangValue[] = "LangID";
constexpr uint32_t kRussian = 1049;

struct AircraftFolder {
  Sim sim;
  const char* folder;
};
constexpr AircraftFolder kAircraft[4] = {{Sim::FS9, "iFly\\737NG\\navdata\\FLTPLAN\\"},
                                         {Sim::FS9, "iFly\\747-400\\navdata\\FLTPLAN\\"},
                                         {Sim::FSX, "iFly\\737NG\\navdata\\FLTPLAN\\"},
                                         {Sim::FSX, "iFly\\747-400\\navdata\\FLTPLAN\\"}};

std::string ExistingOr(FileSystem& fs, const std::string& folder, const std::string& fallback) {
  return fs.IsDirectory(folder) ? folder : fallback;
}

}  // namespace

const char kFs9Key[] = "\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0";
const char kFsxKey[] = "\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";

std::string GetSpecialFolder(Shell& shell, int csidl) { return shell.SpecialFolder(csidl); }

std::pair<std::string, std::string> GetSimRegKeys() { return {kFs9Key, kFsxKey}; }

std::pair<std::string, std::string> ReadSimRoots(Registry& registry) {
  const auto [fs9Key, fsxKey] = GetSimRegKeys();
  std::pair<std::string, std::string> roots;
  // The two values are stored in opposite forms: FS9's without the trailing backslash.
  if (auto fs9 = registry.ReadString(fs9Key, kFs9Value)) roots.first = *fs9 + "\\";
  if (auto fsx = registry.ReadString(fsxKey, kFsxValue)) roots.second = *fsx;
  return roots;
}

void WriteSimRoot(InstallPaths& paths, Registry& registry, Sim sim, const std::string& folder) {
  const auto [fs9Key, fsxKey] = GetSimRegKeys();
  if (sim == Sim::FS9) {
    registry.WriteString(fs9Key, kFs9Value, ExcludeTrailingBackslash(folder));
    paths.FS9Path = IncludeTrailingBackslash(folder);
  } else {
    registry.WriteString(fsxKey, kFsxValue, IncludeTrailingBackslash(folder));
    paths.FSXPath = IncludeTrailingBackslash(folder);
  }
}

void CheckAircraftFolders(InstallPaths& paths, FileSystem& fs) {
  for (size_t i = 0; i < 4; ++i) {
    const std::string& root = kAircraft[i].sim == Sim::FS9 ? paths.FS9Path : paths.FSXPath;
    const bool present = !root.empty() && fs.IsDirectory(root + kAircraft[i].folder);
    paths.AircraftState[i] = present ? static_cast<uint8_t>(i + 1) : 0;
  }
}

std::pair<std::string, std::string> FindPlnFolders(const InstallPaths& paths, Registry& registry, FileSystem& fs) {
  std::pair<std::string, std::string> folders;
  folders.first = ExistingOr(fs, paths.MyDocsPath + "Flight Simulator Files\\", paths.MyDocsPath);
  std::string fsxName;
  if (auto lang = registry.ReadDword(GetSimRegKeys().second, kLangValue))
    fsxName = *lang == kRussian ? "Файлы Flight Simulator X\\" : "Flight Simulator X Files\\";
  folders.second = ExistingOr(fs, paths.MyDocsPath + fsxName, paths.MyDocsPath);
  return folders;
}

void InitPaths(InstallPaths& paths, Registry& registry, Shell& shell, FileSystem& fs) {
  paths.MyDocsPath = GetSpecialFolder(shell, CSIDL_PERSONAL) + "\\";
  paths.CommonDataPath = GetSpecialFolder(shell, CSIDL_COMMON_APPDATA) + "\\";
  paths.DataFolder = paths.CommonDataPath + "Vornholt Soft\\Tasmerin\\";
  std::tie(paths.FS9Path, paths.FSXPath) = ReadSimRoots(registry);
  if (!paths.FS9Path.empty() || !paths.FSXPath.empty()) CheckAircraftFolders(paths, fs);
  std::tie(paths.FS9PlnPath, paths.FSXPlnPath) = FindPlnFolders(paths, registry, fs);
}

bool IsSimRoot(FileSystem& fs, Sim sim, const std::string& folder) {
  // An FSX folder needs only its own executable: FS9's would never be there.
  if (sim == Sim::FSX) return fs.IsFile(folder + "\\fsx.exe");
  return fs.IsFile(folder + "\\fs9.exe") && fs.IsFile(folder + "\\fs2000.cfg");
}

}  // namespace korvalin
