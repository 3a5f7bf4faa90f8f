#include "installation/installation.h"

#include "common/win_path.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace korvalin {
namespace {

std::string ExistingOr(FileSystem& fs, const std::string& folder, const std::string& fallback) {
  return fs.IsDirectory(folder) ? folder : fallback;
}

std::optional<std::string> ReadSource(Registry& registry, const RootSource& source) {
  return source.hive == RegistryHive::LocalMachine ? registry.ReadString(source.key, source.value)
                                                   : registry.ReadUserString(source.key, source.value);
}

// The root a source's value names, in the form the rest of the program appends to; empty
// for a value that names none.
std::string RootFromValue(const RootSource& source, const std::optional<std::string>& value) {
  if (!value || (value->empty() && !source.emptyIsRoot)) return std::string();
  switch (source.form) {
    case RootForm::WithoutBackslash:
      return *value + "\\";
    case RootForm::AsStored:
      return *value;
    case RootForm::AnyForm:
      return WithTrailingBackslash(*value);
  }
  return *value;
}

// The planner's folder name for the simulator in the language its key names; empty when
// the key names no language although the rule needs one.
std::string PlnFolderName(const Simulator& simulator, Registry& registry) {
  const PlnFolderRule& rule = simulator.plnFolder;
  if (!rule.languageValue) return rule.name;
  const std::optional<uint32_t> language = registry.ReadDword(simulator.rootSources.front().key, rule.languageValue);
  if (!language) return std::string();
  for (const auto& [id, name] : rule.localizedNames)
    if (id == *language) return name;
  return rule.name;
}

}  // namespace

const std::string& InstallPaths::PlnFolder(Sim sim) const {
  static const std::string none;
  const auto it = plnFolders.find(sim);
  return it == plnFolders.end() ? none : it->second;
}

std::string DataFolderIn(const std::string& commonData, char separator) {
  return commonData + kCompanyFolder + separator + kProductFolder + separator;
}

void CreateDataFolder(FileSystem& fs, const std::string& commonDataPath) {
  const std::string company = commonDataPath + kCompanyFolder + "\\";
  if (!fs.IsDirectory(company)) fs.CreateFolder(company);
  const std::string product = DataFolderIn(commonDataPath, '\\');
  if (!fs.IsDirectory(product)) fs.CreateFolder(product);
}

SimFolders ReadSimRoots(Registry& registry) {
  SimFolders folders;
  for (const Simulator& simulator : Simulators()) {
    for (size_t i = 0; i < simulator.rootSources.size(); ++i) {
      const RootSource& source = simulator.rootSources[i];
      const std::string root = RootFromValue(source, ReadSource(registry, source));
      if (root.empty()) continue;
      folders.SetRoot(simulator.sim, root, i);
      break;
    }
  }
  return folders;
}

void WriteSimRoot(InstallPaths& paths, Registry& registry, Sim sim, const std::string& folder) {
  const RootSource& source = SimulatorOf(sim).rootSources.front();
  const std::string stored =
      source.form == RootForm::WithoutBackslash ? WithoutTrailingBackslash(folder) : WithTrailingBackslash(folder);
  registry.WriteString(source.key, source.value, stored);
  // The first source now names the root, as the next start-up will read it.
  paths.folders.SetRoot(sim, WithTrailingBackslash(folder), 0);
}

void FindPlanFolders(InstallPaths& paths, FileSystem& fs) {
  paths.planFolders.clear();
  for (const AircraftType& type : AircraftTypes()) {
    const std::string& root = paths.folders.Root(type.sim);
    if (!root.empty() && fs.IsDirectory(root + type.planFolder)) paths.planFolders[type.aircraft] = root + type.planFolder;
  }
}

std::map<Sim, std::string> FindPlnFolders(const InstallPaths& paths, Registry& registry, FileSystem& fs) {
  std::map<Sim, std::string> folders;
  for (const Simulator& simulator : Simulators())
    folders[simulator.sim] =
        ExistingOr(fs, paths.myDocsPath + PlnFolderName(simulator, registry), paths.myDocsPath);
  return folders;
}

void InitPaths(InstallPaths& paths, Registry& registry, Shell& shell, FileSystem& fs) {
  paths.myDocsPath = shell.SpecialFolder(ShellFolder::Documents) + "\\";
  paths.folders = ReadSimRoots(registry);
  paths.folders.commonDataPath = shell.SpecialFolder(ShellFolder::CommonAppData) + "\\";
  paths.folders.dataFolder = DataFolderIn(paths.folders.commonDataPath, '\\');
  if (!paths.folders.roots.empty()) FindPlanFolders(paths, fs);
  paths.plnFolders = FindPlnFolders(paths, registry, fs);
}

bool IsSimRoot(FileSystem& fs, Sim sim, const std::string& folder) {
  for (const char* marker : SimulatorOf(sim).markerFiles)
    if (!fs.IsFile(folder + "\\" + marker)) return false;
  return true;
}

}  // namespace korvalin
