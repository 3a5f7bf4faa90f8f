#include "common/simulator.h"

#include <cstdlib>

namespace korvalin {
namespace {

constexpr char kFs9Key[] = "\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0";
constexpr char kFsxKey[] = "\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
// The Steam Edition of FSX keeps its folder below HKEY_LOCAL_MACHINE, and below
// HKEY_CURRENT_USER for the user who installed it; its scenery.cfg lies in a folder of its
// own, so that it and a boxed FSX on the same machine keep their libraries apart.
constexpr char kFsxSteamKey[] = "\\SOFTWARE\\DovetailGames\\FSX";
constexpr char kFsxSteamUserKey[] = "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0";
constexpr uint32_t kRussian = 1049;

// Flight Simulator 2004: one registry value names its folder.
Simulator Fs9() {
  return {
      .sim = Sim::FS9,
      .rootDiscovery = RootDiscovery::RegistryValues,
      .library = SceneryLibraryKind::SceneryCfg,
      .name = "FS9",
      .id = "fs9",
      .fullName = "Flight Simulator 9",
      .rootSources = {{.hive = RegistryHive::LocalMachine,
                       .key = kFs9Key,
                       .value = "EXE Path",
                       .form = RootForm::WithoutBackslash,
                       .emptyIsRoot = true,
                       .sceneryConfig = {}}},
      .markerFiles = {"fs9.exe", "fs2000.cfg"},
      .tableFile = "airpd_fs9.dat",
      .sceneryListFile = "scens_fs9.txt",
      .fixSource = FixSource::None,
      .fixTableFile = nullptr,
      .recordLayout = RecordLayout::FS9Airport,
      .planFormat = PlanFormat::KeyValuePln,
      .plnFolder = {.name = "Flight Simulator Files\\", .languageValue = nullptr, .localizedNames = {}},
  };
}

// FS9's executable would never lie in an FSX folder: FSX's own is mark enough.
Simulator Fsx() {
  const SceneryConfigPlace boxed{.belowCommonData = true, .folder = "Microsoft\\FSX\\"};
  const SceneryConfigPlace steam{.belowCommonData = true, .folder = "Microsoft\\FSX-SE\\"};
  return {
      .sim = Sim::FSX,
      .rootDiscovery = RootDiscovery::RegistryValues,
      .library = SceneryLibraryKind::SceneryCfg,
      .name = "FSX",
      .id = "fsx",
      .fullName = "Flight Simulator X",
      .rootSources = {{.hive = RegistryHive::LocalMachine,
                       .key = kFsxKey,
                       .value = "SetupPath",
                       .form = RootForm::AsStored,
                       .emptyIsRoot = false,
                       .sceneryConfig = boxed},
                      {.hive = RegistryHive::LocalMachine,
                       .key = kFsxSteamKey,
                       .value = "install_path",
                       .form = RootForm::AnyForm,
                       .emptyIsRoot = false,
                       .sceneryConfig = steam},
                      {.hive = RegistryHive::CurrentUser,
                       .key = kFsxSteamUserKey,
                       .value = "AppPath",
                       .form = RootForm::AnyForm,
                       .emptyIsRoot = false,
                       .sceneryConfig = steam}},
      .markerFiles = {"fsx.exe"},
      .tableFile = "airpd_fsx.dat",
      .sceneryListFile = "scens_fsx.txt",
      .fixSource = FixSource::OwnTable,
      .fixTableFile = "fixes_fsx.dat",
      .recordLayout = RecordLayout::FSXAirport,
      .planFormat = PlanFormat::XmlPln,
      .plnFolder = {.name = "Flight Simulator X Files\\",
                    .languageValue = "LangID",
                    .localizedNames = {{kRussian, "Файлы Flight Simulator X\\"}},
                    .madeOnFirstStart = true},
  };
}

// What sets one version of Prepar3D apart from the others.
struct Prepar3DVersion {
  Sim sim;
  const char* name;
  const char* id;
  const char* fullName;
  const char* userKey;     // below HKEY_CURRENT_USER
  const char* machineKey;  // below HKEY_LOCAL_MACHINE, in its 64-bit view
  const char* dataFolder;  // of its scenery.cfg and add-ons.cfg, below the application data folders
  const char* tableFile;
  const char* fixTableFile;
  const char* listFile;
  const char* plnFolder;
  const char* addOnName;
};

// Prepar3D v4 and later: 64-bit programs, found through the user's key first (the one the
// pilot's Browse writes), then the machine's, in the 64-bit view. Their scenery.cfg and
// add-ons.cfg files lie in a folder of each version's own below the application data
// folders.
Simulator Prepar3D(const Prepar3DVersion& version) {
  const SceneryConfigPlace place{.belowCommonData = true, .folder = version.dataFolder};
  return {
      .sim = version.sim,
      .rootDiscovery = RootDiscovery::RegistryValues,
      .library = SceneryLibraryKind::SceneryCfgAndAddOns,
      .name = version.name,
      .id = version.id,
      .fullName = version.fullName,
      .rootSources = {{.hive = RegistryHive::CurrentUser,
                       .key = version.userKey,
                       .value = "AppPath",
                       .form = RootForm::AnyForm,
                       .emptyIsRoot = false,
                       .sceneryConfig = place},
                      {.hive = RegistryHive::LocalMachine,
                       .key = version.machineKey,
                       .value = "SetupPath",
                       .form = RootForm::AnyForm,
                       .emptyIsRoot = false,
                       .sceneryConfig = place,
                       .view = RegistryView::Wide64}},
      .markerFiles = {"Prepar3D.exe"},
      .tableFile = version.tableFile,
      .sceneryListFile = version.listFile,
      .fixSource = FixSource::OwnTable,
      .fixTableFile = version.fixTableFile,
      .recordLayout = RecordLayout::FSXAirport,
      .planFormat = PlanFormat::XmlPln,
      .plnFolder = {.name = version.plnFolder,
                    .languageValue = nullptr,
                    .localizedNames = {},
                    .madeOnFirstStart = true},
      .tableText = TableText::Utf8,
      .addOnName = version.addOnName,
      .rootNeedsMarkers = true,
      .family = "p3d",
      .offeredWhenUnknown = false,
  };
}

Simulator P3d4() {
  return Prepar3D({.sim = Sim::P3D4,
                   .name = "P3D v4",
                   .id = "p3d4",
                   .fullName = "Prepar3D v4",
                   .userKey = "Software\\Lockheed Martin\\Prepar3D v4",
                   .machineKey = "\\SOFTWARE\\Lockheed Martin\\Prepar3D v4",
                   .dataFolder = "Lockheed Martin\\Prepar3D v4\\",
                   .tableFile = "airpd_p3d4.dat",
                   .fixTableFile = "fixes_p3d4.dat",
                   .listFile = "scens_p3d4.txt",
                   .plnFolder = "Prepar3D v4 Files\\",
                   .addOnName = "Prepar3D v4"});
}

Simulator P3d5() {
  return Prepar3D({.sim = Sim::P3D5,
                   .name = "P3D v5",
                   .id = "p3d5",
                   .fullName = "Prepar3D v5",
                   .userKey = "Software\\Lockheed Martin\\Prepar3D v5",
                   .machineKey = "\\SOFTWARE\\Lockheed Martin\\Prepar3D v5",
                   .dataFolder = "Lockheed Martin\\Prepar3D v5\\",
                   .tableFile = "airpd_p3d5.dat",
                   .fixTableFile = "fixes_p3d5.dat",
                   .listFile = "scens_p3d5.txt",
                   .plnFolder = "Prepar3D v5 Files\\",
                   .addOnName = "Prepar3D v5"});
}

Simulator P3d6() {
  return Prepar3D({.sim = Sim::P3D6,
                   .name = "P3D v6",
                   .id = "p3d6",
                   .fullName = "Prepar3D v6",
                   .userKey = "Software\\Lockheed Martin\\Prepar3D v6",
                   .machineKey = "\\SOFTWARE\\Lockheed Martin\\Prepar3D v6",
                   .dataFolder = "Lockheed Martin\\Prepar3D v6\\",
                   .tableFile = "airpd_p3d6.dat",
                   .fixTableFile = "fixes_p3d6.dat",
                   .listFile = "scens_p3d6.txt",
                   .plnFolder = "Prepar3D v6 Files\\",
                   .addOnName = "Prepar3D v6"});
}

// Microsoft Flight Simulator keeps no registry key that names its folders: each edition
// names its packages folder in a UserCfg.opt of its own. The Microsoft Store editions keep
// that file in their app package's cache and open their Save dialog in its LocalState; the
// Steam and boxed editions keep both in one folder.
Simulator Msfs2020() {
  return {
      .sim = Sim::MSFS2020,
      .rootDiscovery = RootDiscovery::UserCfgOpt,
      .library = SceneryLibraryKind::MsfsPackages,
      .name = "MSFS 2020",
      .id = "msfs2020",
      .fullName = "Microsoft Flight Simulator 2020",
      .rootSources = {},
      .markerFiles = {},
      .tableFile = "airpd_msfs2020.dat",
      .sceneryListFile = "scens_msfs2020.txt",
      .fixSource = FixSource::OwnTable,
      .fixTableFile = "fixes_msfs2020.dat",
      .recordLayout = RecordLayout::MSFS2020Airport,
      .planFormat = PlanFormat::Msfs2020Pln,
      .plnFolder = {.name = "", .languageValue = nullptr, .localizedNames = {}},
      .tableText = TableText::Utf8,
      .family = "msfs",
      .offeredWhenUnknown = false,
      .packagesSources = {{.edition = "Microsoft Store",
                           .base = AppDataFolder::Local,
                           .userCfgFolder = "Packages\\Microsoft.FlightSimulator_8wekyb3d8bbwe\\LocalCache\\",
                           .plnFolder = "Packages\\Microsoft.FlightSimulator_8wekyb3d8bbwe\\LocalState\\"},
                          {.edition = "Steam",
                           .base = AppDataFolder::Roaming,
                           .userCfgFolder = "Microsoft Flight Simulator\\",
                           .plnFolder = "Microsoft Flight Simulator\\"},
                          {.edition = "boxed",
                           .base = AppDataFolder::Local,
                           .userCfgFolder = "MSFSPackages\\",
                           .plnFolder = "MSFSPackages\\"}},
      .rootWord = "packages",
  };
}

// 2024 streams its stock scenery, so no table can be read from its files, and its plans
// name their airports by code alone.
Simulator Msfs2024() {
  return {
      .sim = Sim::MSFS2024,
      .rootDiscovery = RootDiscovery::UserCfgOpt,
      .library = SceneryLibraryKind::Streamed,
      .name = "MSFS 2024",
      .id = "msfs2024",
      .fullName = "Microsoft Flight Simulator 2024",
      .rootSources = {},
      .markerFiles = {},
      .tableFile = nullptr,
      .sceneryListFile = nullptr,
      .fixSource = FixSource::Msfs2020Table,
      .fixTableFile = nullptr,
      .recordLayout = RecordLayout::MSFS2020Airport,
      .planFormat = PlanFormat::EfbPln,
      .plnFolder = {.name = "", .languageValue = nullptr, .localizedNames = {}},
      .tableText = TableText::Utf8,
      .family = "msfs",
      .offeredWhenUnknown = false,
      .packagesSources = {{.edition = "Microsoft Store",
                           .base = AppDataFolder::Local,
                           .userCfgFolder = "Packages\\Microsoft.Limitless_8wekyb3d8bbwe\\LocalCache\\",
                           .plnFolder = "Packages\\Microsoft.Limitless_8wekyb3d8bbwe\\LocalState\\"},
                          {.edition = "Steam",
                           .base = AppDataFolder::Roaming,
                           .userCfgFolder = "Microsoft Flight Simulator 2024\\",
                           .plnFolder = "Microsoft Flight Simulator 2024\\"}},
      .rootWord = "packages",
  };
}

// The entry of each simulator. The switch names every Sim, so one added without an entry
// fails to build here.
Simulator EntryOf(Sim sim) {
  switch (sim) {
    case Sim::FS9: return Fs9();
    case Sim::FSX: return Fsx();
    case Sim::P3D4: return P3d4();
    case Sim::P3D5: return P3d5();
    case Sim::P3D6: return P3d6();
    case Sim::MSFS2020: return Msfs2020();
    case Sim::MSFS2024: return Msfs2024();
    case Sim::Count: break;
  }
  std::abort();  // Count is no simulator
}

std::vector<Simulator> MakeSimulators() {
  std::vector<Simulator> simulators;
  for (size_t i = 0; i < kSimCount; ++i) simulators.push_back(EntryOf(static_cast<Sim>(i)));
  return simulators;
}

}  // namespace

const std::vector<Simulator>& Simulators() {
  static const std::vector<Simulator> kSimulators = MakeSimulators();
  return kSimulators;
}

const Simulator& SimulatorOf(Sim sim) {
  const auto index = static_cast<size_t>(sim);
  // A Sim without an entry is a fault of the program: going on would read another
  // simulator's registry keys and files.
  if (index >= Simulators().size()) std::abort();
  return Simulators()[index];
}

const Simulator* SimulatorWithId(const std::string& id) {
  for (const Simulator& s : Simulators())
    if (id == s.id) return &s;
  return nullptr;
}

bool HasAirportTable(Sim sim) {
  switch (SimulatorOf(sim).library) {
    case SceneryLibraryKind::SceneryCfg:
    case SceneryLibraryKind::SceneryCfgAndAddOns:
    case SceneryLibraryKind::MsfsPackages: return true;
    case SceneryLibraryKind::Streamed: return false;
  }
  std::abort();
}

bool RootIsPackagesFolder(const Simulator& simulator) {
  switch (simulator.rootDiscovery) {
    case RootDiscovery::RegistryValues: return false;
    case RootDiscovery::UserCfgOpt: return true;
  }
  std::abort();
}

const std::string& SimFolders::Root(Sim sim) const {
  static const std::string kNone;
  const auto it = roots.find(sim);
  return it == roots.end() ? kNone : it->second.folder;
}

void SimFolders::SetRoot(Sim sim, const std::string& folder, size_t source) {
  if (folder.empty())
    roots.erase(sim);
  else
    roots[sim] = {folder, source};
}

const RootSource& SimFolders::Source(Sim sim) const {
  // A simulator found through UserCfg.opt has no registry source: its scenery is in no
  // scenery.cfg, and nothing is read from this one.
  static const RootSource kNone{RegistryHive::LocalMachine, "", "", RootForm::AnyForm, false, {}};
  const Simulator& simulator = SimulatorOf(sim);
  switch (simulator.rootDiscovery) {
    case RootDiscovery::RegistryValues: break;
    case RootDiscovery::UserCfgOpt: return kNone;
  }
  const std::vector<RootSource>& sources = simulator.rootSources;
  const auto it = roots.find(sim);
  return it != roots.end() && it->second.source < sources.size() ? sources[it->second.source] : sources.front();
}

}  // namespace korvalin
