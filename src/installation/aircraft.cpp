#include "installation/aircraft.h"

#include "common/ascii.h"
#include "installation/file_names.h"
#include "installation/installation.h"

namespace korvalin {
namespace {

constexpr char k737Folder[] = "iFly\\737NG\\navdata\\FLTPLAN\\";
constexpr char k747Folder[] = "iFly\\747-400\\navdata\\FLTPLAN\\";

// The 737NGX and 747-400X keep their plans where the FS9 aircraft do, below FSX's root, and
// name their PLN files alike: a pilot flying both finds each PLN under one name.
std::vector<AircraftType> MakeAircraftTypes() {
  return {
      {Aircraft::Ifly737NG, "737NG", Sim::FS9, k737Folder, "_737NG", "iFly 737NG"},
      {Aircraft::Ifly747, "747-400", Sim::FS9, k747Folder, "_744", "iFly 747-400"},
      {Aircraft::Ifly737NGX, "737NGX", Sim::FSX, k737Folder, "_737NG", "iFly 737NGX"},
      {Aircraft::Ifly747X, "747-400X", Sim::FSX, k747Folder, "_744", "iFly 747-400X"},
      // In Prepar3D the same aircraft keep their plans below each version's root, as in FSX.
      {Aircraft::Ifly737NGP3D4, "737NG-P3D4", Sim::P3D4, k737Folder, "_737NG", "iFly 737NG (P3D v4)"},
      {Aircraft::Ifly747P3D4, "747-400-P3D4", Sim::P3D4, k747Folder, "_744", "iFly 747-400 (P3D v4)"},
      {Aircraft::Ifly737NGP3D5, "737NG-P3D5", Sim::P3D5, k737Folder, "_737NG", "iFly 737NG (P3D v5)"},
      {Aircraft::Ifly747P3D5, "747-400-P3D5", Sim::P3D5, k747Folder, "_744", "iFly 747-400 (P3D v5)"},
      {Aircraft::Ifly737NGP3D6, "737NG-P3D6", Sim::P3D6, k737Folder, "_737NG", "iFly 737NG (P3D v6)"},
      {Aircraft::Ifly747P3D6, "747-400-P3D6", Sim::P3D6, k747Folder, "_744", "iFly 747-400 (P3D v6)"},
  };
}

}  // namespace

const std::vector<AircraftType>& AircraftTypes() {
  static const std::vector<AircraftType> kTypes = MakeAircraftTypes();
  return kTypes;
}

const AircraftType& AircraftTypeOf(Aircraft aircraft) {
  for (const AircraftType& type : AircraftTypes())
    if (type.aircraft == aircraft) return type;
  return AircraftTypes().front();  // every Aircraft has an entry
}

Sim AircraftSim(Aircraft aircraft) { return AircraftTypeOf(aircraft).sim; }

std::optional<std::string> FoundPlanFolder(const InstallPaths& paths, Aircraft aircraft) {
  const auto it = paths.planFolders.find(aircraft);
  if (it == paths.planFolders.end()) return std::nullopt;
  return it->second;
}

std::string PlanFolder(const InstallPaths& paths, Aircraft aircraft) {
  return paths.folders.Root(AircraftSim(aircraft)) + AircraftTypeOf(aircraft).planFolder;
}

std::string PlnFolder(const InstallPaths& paths, Aircraft aircraft) { return paths.PlnFolder(AircraftSim(aircraft)); }

std::string PlnSuffix(Aircraft aircraft) { return AircraftTypeOf(aircraft).plnSuffix; }

std::string PlnFileName(const std::string& planPath, Aircraft aircraft) {
  return FileBaseName(planPath) + PlnSuffix(aircraft) + ".PLN";
}

std::optional<Aircraft> ParseAircraft(const std::string& name) {
  for (const AircraftType& type : AircraftTypes())
    if (EqualNoCase(name, type.name)) return type.aircraft;
  return std::nullopt;
}

std::string AircraftNameList() {
  const std::vector<AircraftType>& types = AircraftTypes();
  std::string list;
  for (size_t i = 0; i < types.size(); ++i) {
    if (i > 0) list += i + 1 == types.size() ? " or " : ", ";
    list += types[i].name;
  }
  return list;
}

}  // namespace korvalin
