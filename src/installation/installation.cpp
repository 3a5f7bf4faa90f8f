/*
 * Builds the InstallPaths the program works with from registry values, the shell's folders and
 * what lies on disk. InitPaths runs the steps in order: registry roots, the user's and machine's
 * folders, PLN folders, the simulators found through UserCfg.opt, then the aircraft's plan
 * folders. Each step reads what earlier ones stored in `paths`, so the order matters. A root is
 * kept together with the index of the source that named it. WriteSimRoot goes the other way and
 * stores a chosen root where ReadSimRoots looks first.
 */
#include "installation/installation.h"

#include "common/win_path.h"
#include "installation/msfs_install.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace korvalin {
namespace {

// A shell folder with its trailing backslash, or none when the shell knows none: an empty
// folder must not become the drive's root.
std::string FolderOrNone(const std::string& folder) { return folder.empty() ? folder : folder + "\\"; }

std::string ExistingOr(FileSystem& fs, const std::string& folder, const std::string& fallback) {
  return fs.IsDirectory(folder) ? folder : fallback;
}

// The view counts for the machine's hive only; a source in the user's hive is read without regard
// to it.
std::optional<std::string> ReadSource(Registry& registry, const RootSource& source) {
  if (source.hive == RegistryHive::CurrentUser) return registry.ReadUserString(source.key, source.value);
  return source.view == RegistryView::Wide64 ? registry.ReadWideString(source.key, source.value)
                                             : registry.ReadString(source.key, source.value);
}

void WriteSource(Registry& registry, const RootSource& source, const std::string& value) {
  if (source.hive == RegistryHive::CurrentUser)
    registry.WriteUserString(source.key, source.value, value);
  else
    registry.WriteString(source.key, source.value, value);
}

// The root a source's value names, in the form the rest of the program appends to; empty
// for a value that names none.
std::string RootFromValue(const RootSource& source, const std::optional<std::string>& value) {
  // An absent value is no root. An empty one is none either unless the source has `emptyIsRoot`;
  // under WithoutBackslash it then becomes "\".
  if (!value || (value->empty() && !source.emptyIsRoot)) return std::string();
  switch (source.form) {
    // Added without looking at the value: "D:\FS9" gives "D:\FS9\", and "D:\FS9\" gives
    // "D:\FS9\\".
    case RootForm::WithoutBackslash: return *value + "\\";
    case RootForm::AsStored: return *value;
    case RootForm::AnyForm: return WithTrailingBackslash(*value);
  }
  return *value;
}

// The planner's folder in Documents for the simulator. With a language in its key, the
// folder of that language when it exists. Without one (the Steam Edition writes none) the
// folder of any language that exists, else, for a simulator that is installed and makes the
// folder on its first start, the English name: a PLN written there is one it lists.
std::string FindPlnFolder(const Simulator& simulator, const std::string& documents, bool installed, Registry& registry,
                          FileSystem& fs) {
  const PlnFolderRule& rule = simulator.plnFolder;
  std::optional<uint32_t> language;
  // The language is looked up below the first source's key, whichever source named the root. An
  // FSX root from a Steam key therefore still takes its LangID from the boxed key, if that has
  // one.
  if (rule.languageValue) language = registry.ReadDword(simulator.rootSources.front().key, rule.languageValue);
  if (language) {
    std::string name = rule.name;
    // A language without an entry of its own keeps `rule.name`.
    for (const auto& [id, localized] : rule.localizedNames)
      if (id == *language) name = localized;
    // A known language settles the matter: when its folder is missing the answer is Documents,
    // even if another language's folder exists or the simulator would make one.
    return ExistingOr(fs, documents + name, documents);
  }
  // `rule.name` comes first, so it wins when the folders of several languages exist.
  std::vector<std::string> names{rule.name};
  for (const auto& localized : rule.localizedNames) names.emplace_back(localized.second);
  for (const std::string& name : names)
    if (fs.IsDirectory(documents + name)) return documents + name;
  return rule.madeOnFirstStart && installed ? documents + rule.name : documents;
}

}  // namespace

const std::string& InstallPaths::PlnFolder(Sim sim) const {
  // The method returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string kNone;
  const auto it = plnFolders.find(sim);
  return it == plnFolders.end() ? kNone : it->second;
}

std::optional<std::string> FoundPlanFolder(const InstallPaths& paths, Aircraft aircraft) {
  const auto it = paths.planFolders.find(aircraft);
  if (it == paths.planFolders.end()) return std::nullopt;
  return it->second;
}

// Only joins strings and doesn't ask the disk, so the folder returned need not exist;
// FindPlanFolders checks that.
std::string PlanFolder(const InstallPaths& paths, Aircraft aircraft) {
  const AircraftType& type = AircraftTypeOf(aircraft);
  std::string base;
  switch (type.planBase) {
    case PlanFolderBase::SimRoot: base = paths.folders.Root(type.sim); break;
    case PlanFolderBase::Documents: base = paths.folders.documentsPath; break;
    case PlanFolderBase::MsfsPlanFolder: base = paths.msfsPlanFolder; break;
  }
  // Without this test an unknown base would leave a relative path such as
  // "iFly\737NG\navdata\FLTPLAN\".
  return base.empty() ? base : base + type.planFolder;
}

std::string PlnFolder(const InstallPaths& paths, Aircraft aircraft) { return paths.PlnFolder(AircraftSim(aircraft)); }

std::string DataFolderIn(const std::string& commonData, char separator) {
  return commonData + kCompanyFolder + separator + kProductFolder + separator;
}

void CreateDataFolder(FileSystem& fs, const std::string& commonDataPath) {
  const std::string company = commonDataPath + kCompanyFolder + "\\";
  if (!fs.IsDirectory(company)) fs.CreateFolder(company);
  const std::string product = DataFolderIn(commonDataPath, '\\');
  if (!fs.IsDirectory(product)) fs.CreateFolder(product);
}

SimFolders ReadSimRoots(Registry& registry, FileSystem& fs) {
  SimFolders folders;
  for (const Simulator& simulator : Simulators()) {
    // `break` leaves only the switch and goes on to the sources below, while `continue` skips to
    // the next simulator.
    switch (simulator.rootDiscovery) {
      case RootDiscovery::RegistryValues: break;
      case RootDiscovery::UserCfgOpt: continue;  // FindPackagesRoots reads those
    }
    for (size_t i = 0; i < simulator.rootSources.size(); ++i) {
      const RootSource& source = simulator.rootSources[i];
      const std::string root = RootFromValue(source, ReadSource(registry, source));
      // A value that fails either test doesn't end the search. If a user key names a folder
      // without the marker files, the machine's key is tried next, and its root is stored with
      // source 1.
      if (root.empty() || (simulator.rootNeedsMarkers && !IsSimRoot(fs, simulator.sim, root))) continue;
      folders.SetRoot(simulator.sim, root, i);
      break;
    }
  }
  return folders;
}

// The simulator needs at least one registry source, as `front()` is taken unchecked. Only the root
// changes in `paths`: the plan and PLN folders stay as they were until they are searched for
// again.
void WriteSimRoot(InstallPaths& paths, Registry& registry, Sim sim, const std::string& folder) {
  const RootSource& source = SimulatorOf(sim).rootSources.front();
  // ReadSimRoots adds a backslash to a WithoutBackslash value, so it is stored without one:
  // "D:\FS9\" is written as "D:\FS9" and read back as "D:\FS9\".
  const std::string stored =
      source.form == RootForm::WithoutBackslash ? WithoutTrailingBackslash(folder) : WithTrailingBackslash(folder);
  // The registry is written before `paths` is touched: if the write throws, the old root stays in
  // use.
  WriteSource(registry, source, stored);
  // The first source now names the root, as the next start-up will read it.
  paths.folders.SetRoot(sim, WithTrailingBackslash(folder), 0);
}

void FindPlanFolders(InstallPaths& paths, FileSystem& fs) {
  // Clearing first lets this run again after a root has changed, without keeping folders of the
  // old one.
  paths.planFolders.clear();
  for (const AircraftType& type : AircraftTypes()) {
    // This holds for plan folders below Documents or the MSFS plan folder too: one left on disk
    // doesn't count while its simulator has no known root.
    if (paths.folders.Root(type.sim).empty()) continue;
    const std::string folder = PlanFolder(paths, type.aircraft);
    if (!folder.empty() && fs.IsDirectory(folder)) paths.planFolders[type.aircraft] = folder;
  }
}

// The map returned has no entries for simulators found through UserCfg.opt. Assigning it to
// `paths.plnFolders` drops those, so FindPackagesRoots has to run afterwards.
std::map<Sim, std::string> FindPlnFolders(const InstallPaths& paths, Registry& registry, FileSystem& fs) {
  std::map<Sim, std::string> folders;
  for (const Simulator& simulator : Simulators()) {
    switch (simulator.rootDiscovery) {
      case RootDiscovery::RegistryValues: break;
      // Its edition's Save dialog's folder comes with the packages folder (FindPackagesRoots).
      case RootDiscovery::UserCfgOpt: continue;
    }
    folders[simulator.sim] =
        FindPlnFolder(simulator, paths.folders.documentsPath, !paths.folders.Root(simulator.sim).empty(), registry, fs);
  }
  return folders;
}

void FindPackagesRoots(InstallPaths& paths, FileSystem& fs, std::vector<std::string>& warnings) {
  for (const Simulator& simulator : Simulators()) {
    switch (simulator.rootDiscovery) {
      case RootDiscovery::RegistryValues: continue;  // ReadSimRoots reads those
      case RootDiscovery::UserCfgOpt: break;
    }
    // A simulator without an install leaves its root and PLN folder in `paths` untouched.
    if (const std::optional<MsfsInstall> install = FindMsfsInstall(fs, paths.folders, simulator.sim, warnings)) {
      paths.folders.SetRoot(simulator.sim, install->packagesFolder, install->source);
      paths.plnFolders[simulator.sim] = install->plnFolder;
    }
  }
}

// Leaves `msfsPlanFolder` alone; FindPlanFolders uses whatever the caller put there before.
void InitPaths(InstallPaths& paths, Registry& registry, Shell& shell, FileSystem& fs,
               std::vector<std::string>* warnings) {
  // Replaces the whole SimFolders, so it has to come before the lines that fill its other members.
  paths.folders = ReadSimRoots(registry, fs);
  paths.folders.documentsPath = shell.SpecialFolder(ShellFolder::Documents) + "\\";
  paths.folders.commonDataPath = shell.SpecialFolder(ShellFolder::CommonAppData) + "\\";
  paths.folders.localAppDataPath = FolderOrNone(shell.SpecialFolder(ShellFolder::LocalAppData));
  paths.folders.roamingAppDataPath = FolderOrNone(shell.SpecialFolder(ShellFolder::RoamingAppData));
  paths.folders.dataFolder = DataFolderIn(paths.folders.commonDataPath, '\\');
  paths.folders.language = shell.UserLanguage();
  paths.plnFolders = FindPlnFolders(paths, registry, fs);
  // Takes the warnings when the caller wants none, as FindPackagesRoots needs a list to add to.
  std::vector<std::string> ignored;
  FindPackagesRoots(paths, fs, warnings ? *warnings : ignored);
  FindPlanFolders(paths, fs);
}

// All marker files must be there as files. For a simulator without markers any folder passes, even
// one that doesn't exist.
bool IsSimRoot(FileSystem& fs, Sim sim, const std::string& folder) {
  for (const char* marker : SimulatorOf(sim).markerFiles)
    if (!fs.IsFile(WithTrailingBackslash(folder) + marker)) return false;
  return true;
}

}  // namespace korvalin
