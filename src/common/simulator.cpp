#include "common/simulator.h"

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

// Prepar3D v4 and later: 64-bit programs, found through the user's key first (the one the
// pilot's Browse writes), then the machine's, in the 64-bit view. Their scenery.cfg and
// add-ons.cfg files lie in a folder of each version's own below the application data
// folders.
Simulator Prepar3D(Sim sim, const char* name, const char* id, const char* fullName, const char* userKey,
                   const char* machineKey, const char* dataFolder, const char* tableFile, const char* listFile,
                   const char* plnFolder, const char* addOnName) {
  const SceneryConfigPlace place{true, dataFolder};
  return {
      sim,
      name,
      id,
      fullName,
      {{RegistryHive::CurrentUser, userKey, "AppPath", RootForm::AnyForm, false, place},
       {RegistryHive::LocalMachine, machineKey, "SetupPath", RootForm::AnyForm, false, place, RegistryView::Wide64}},
      {"Prepar3D.exe"},
      tableFile,
      listFile,
      RecordLayout::FSXAirport,
      PlanFormat::XmlPln,
      {plnFolder, nullptr, {}, true},
      TableText::Utf8,
      addOnName,
      true,
      "p3d",
      false};
}

// Microsoft Flight Simulator keeps no registry key that names its folders: each edition
// names its packages folder in a UserCfg.opt of its own. The Microsoft Store editions keep
// that file in their app package's cache and open their Save dialog in its LocalState; the
// Steam and boxed editions keep both in one folder. 2024 streams its stock scenery, so no
// table can be read from its files.
Simulator FlightSimulator(Sim sim, const char* name, const char* id, const char* fullName, const char* tableFile,
                          const char* listFile, PlanFormat format, std::vector<PackagesSource> sources) {
  Simulator simulator{sim,
                      name,
                      id,
                      fullName,
                      {},
                      {},
                      tableFile,
                      listFile,
                      RecordLayout::MSFS2020Airport,
                      format,
                      {"", nullptr, {}},
                      TableText::Utf8,
                      nullptr,
                      false,
                      "msfs",
                      false};
  simulator.rootWord = "packages";
  simulator.packagesSources = std::move(sources);
  simulator.streamsScenery = tableFile == nullptr;
  return simulator;
}

std::vector<PackagesSource> Msfs2020Sources() {
  return {{"Microsoft Store", AppDataFolder::Local, "Packages\\Microsoft.FlightSimulator_8wekyb3d8bbwe\\LocalCache\\",
           "Packages\\Microsoft.FlightSimulator_8wekyb3d8bbwe\\LocalState\\"},
          {"Steam", AppDataFolder::Roaming, "Microsoft Flight Simulator\\", "Microsoft Flight Simulator\\"},
          {"boxed", AppDataFolder::Local, "MSFSPackages\\", "MSFSPackages\\"}};
}

std::vector<PackagesSource> Msfs2024Sources() {
  return {{"Microsoft Store", AppDataFolder::Local, "Packages\\Microsoft.Limitless_8wekyb3d8bbwe\\LocalCache\\",
           "Packages\\Microsoft.Limitless_8wekyb3d8bbwe\\LocalState\\"},
          {"Steam", AppDataFolder::Roaming, "Microsoft Flight Simulator 2024\\", "Microsoft Flight Simulator 2024\\"}};
}

std::vector<Simulator> MakeSimulators() {
  return {
      {Sim::FS9,
       "FS9",
       "fs9",
       "Flight Simulator 9",
       {{RegistryHive::LocalMachine, kFs9Key, "EXE Path", RootForm::WithoutBackslash, true, {}}},
       {"fs9.exe", "fs2000.cfg"},
       "airpd_fs9.dat",
       "scens_fs9.txt",
       RecordLayout::FS9Airport,
       PlanFormat::KeyValuePln,
       {"Flight Simulator Files\\", nullptr, {}}},
      // FS9's executable would never lie in an FSX folder: FSX's own is mark enough.
      {Sim::FSX,
       "FSX",
       "fsx",
       "Flight Simulator X",
       {{RegistryHive::LocalMachine, kFsxKey, "SetupPath", RootForm::AsStored, false, {true, "Microsoft\\FSX\\"}},
        {RegistryHive::LocalMachine,
         kFsxSteamKey,
         "install_path",
         RootForm::AnyForm,
         false,
         {true, "Microsoft\\FSX-SE\\"}},
        {RegistryHive::CurrentUser,
         kFsxSteamUserKey,
         "AppPath",
         RootForm::AnyForm,
         false,
         {true, "Microsoft\\FSX-SE\\"}}},
       {"fsx.exe"},
       "airpd_fsx.dat",
       "scens_fsx.txt",
       RecordLayout::FSXAirport,
       PlanFormat::XmlPln,
       {"Flight Simulator X Files\\", "LangID", {{kRussian, "Файлы Flight Simulator X\\"}}, true}},
      Prepar3D(Sim::P3D4, "P3D v4", "p3d4", "Prepar3D v4", "Software\\Lockheed Martin\\Prepar3D v4",
               "\\SOFTWARE\\Lockheed Martin\\Prepar3D v4", "Lockheed Martin\\Prepar3D v4\\", "airpd_p3d4.dat",
               "scens_p3d4.txt", "Prepar3D v4 Files\\", "Prepar3D v4"),
      Prepar3D(Sim::P3D5, "P3D v5", "p3d5", "Prepar3D v5", "Software\\Lockheed Martin\\Prepar3D v5",
               "\\SOFTWARE\\Lockheed Martin\\Prepar3D v5", "Lockheed Martin\\Prepar3D v5\\", "airpd_p3d5.dat",
               "scens_p3d5.txt", "Prepar3D v5 Files\\", "Prepar3D v5"),
      Prepar3D(Sim::P3D6, "P3D v6", "p3d6", "Prepar3D v6", "Software\\Lockheed Martin\\Prepar3D v6",
               "\\SOFTWARE\\Lockheed Martin\\Prepar3D v6", "Lockheed Martin\\Prepar3D v6\\", "airpd_p3d6.dat",
               "scens_p3d6.txt", "Prepar3D v6 Files\\", "Prepar3D v6"),
      FlightSimulator(Sim::MSFS2020, "MSFS 2020", "msfs2020", "Microsoft Flight Simulator 2020", "airpd_msfs2020.dat",
                      "scens_msfs2020.txt", PlanFormat::Msfs2020Pln, Msfs2020Sources()),
      FlightSimulator(Sim::MSFS2024, "MSFS 2024", "msfs2024", "Microsoft Flight Simulator 2024", nullptr, nullptr,
                      PlanFormat::EfbPln, Msfs2024Sources()),
  };
}

}  // namespace

const std::vector<Simulator>& Simulators() {
  static const std::vector<Simulator> kSimulators = MakeSimulators();
  return kSimulators;
}

const Simulator& SimulatorOf(Sim sim) {
  for (const Simulator& s : Simulators())
    if (s.sim == sim) return s;
  return Simulators().front();  // every Sim has an entry
}

const Simulator* SimulatorWithId(const std::string& id) {
  for (const Simulator& s : Simulators())
    if (id == s.id) return &s;
  return nullptr;
}

bool HasAirportTable(Sim sim) { return !SimulatorOf(sim).streamsScenery; }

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
  const std::vector<RootSource>& sources = SimulatorOf(sim).rootSources;
  if (sources.empty()) return kNone;
  const auto it = roots.find(sim);
  return it != roots.end() && it->second.source < sources.size() ? sources[it->second.source] : sources.front();
}

}  // namespace korvalin
