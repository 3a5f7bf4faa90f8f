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

std::vector<Simulator> MakeSimulators() {
  return {
      {Sim::FS9,
       "FS9",
       "fs9",
       "9",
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
       "X",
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
       {"Flight Simulator X Files\\", "LangID", {{kRussian, "Файлы Flight Simulator X\\"}}}},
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
  const std::vector<RootSource>& sources = SimulatorOf(sim).rootSources;
  const auto it = roots.find(sim);
  return it != roots.end() && it->second.source < sources.size() ? sources[it->second.source] : sources.front();
}

}  // namespace korvalin
