#include "installation/aircraft.h"

#include "common/ascii.h"
#include "common/file_names.h"

namespace korvalin {
namespace {

constexpr char k737Folder[] = "iFly\\737NG\\navdata\\FLTPLAN\\";
constexpr char k747Folder[] = "iFly\\747-400\\navdata\\FLTPLAN\\";
// iFly's 737 MAX 8 keeps its routes in the user's add-on folder of Prepar3D v5.
constexpr char kMaxP3d5Folder[] = "Prepar3D v5 Add-ons\\iFlyData\\navdata\\FLTPLAN\\";

constexpr PlanFolderBase kRoot = PlanFolderBase::SimRoot;
constexpr PlanFolderBase kMsfs = PlanFolderBase::MsfsPlanFolder;

// The 737NGX and 747-400X keep their plans where the FS9 aircraft do, below FSX's root, and
// name their PLN files alike: a pilot flying both finds each PLN under one name. In MSFS
// no source says where the 737 MAX keeps its routes, so they and the older .fltplan plans a
// pilot flies there again come from one folder the pilot chooses.
std::vector<AircraftType> MakeAircraftTypes() {
  return {
      {Aircraft::Ifly737NG, "737NG", Sim::FS9, kRoot, k737Folder, "_737NG", "iFly 737NG"},
      {Aircraft::Ifly747, "747-400", Sim::FS9, kRoot, k747Folder, "_744", "iFly 747-400"},
      {Aircraft::Ifly737NGX, "737NGX", Sim::FSX, kRoot, k737Folder, "_737NG", "iFly 737NGX"},
      {Aircraft::Ifly747X, "747-400X", Sim::FSX, kRoot, k747Folder, "_744", "iFly 747-400X"},
      // In Prepar3D the same aircraft keep their plans below each version's root, as in FSX.
      {Aircraft::Ifly737NGP3D4, "737NG-P3D4", Sim::P3D4, kRoot, k737Folder, "_737NG", "iFly 737NG (P3D v4)"},
      {Aircraft::Ifly747P3D4, "747-400-P3D4", Sim::P3D4, kRoot, k747Folder, "_744", "iFly 747-400 (P3D v4)"},
      {Aircraft::Ifly737NGP3D5, "737NG-P3D5", Sim::P3D5, kRoot, k737Folder, "_737NG", "iFly 737NG (P3D v5)"},
      {Aircraft::Ifly747P3D5, "747-400-P3D5", Sim::P3D5, kRoot, k747Folder, "_744", "iFly 747-400 (P3D v5)"},
      {Aircraft::Ifly737NGP3D6, "737NG-P3D6", Sim::P3D6, kRoot, k737Folder, "_737NG", "iFly 737NG (P3D v6)"},
      {Aircraft::Ifly747P3D6, "747-400-P3D6", Sim::P3D6, kRoot, k747Folder, "_744", "iFly 747-400 (P3D v6)"},
      {Aircraft::Ifly737Max8P3D5, "737MAX8-P3D5", Sim::P3D5, PlanFolderBase::Documents, kMaxP3d5Folder, "_737MAX8",
       "iFly 737 MAX 8 (P3D v5)", kRoute},
      {Aircraft::Ifly737Max8Msfs2020, "737MAX8-MSFS2020", Sim::MSFS2020, kMsfs, "", "_737MAX8",
       "iFly 737 MAX 8 (MSFS 2020)", kRoute},
      {Aircraft::Ifly737NGMsfs2020, "737NG-MSFS2020", Sim::MSFS2020, kMsfs, "", "_737NG",
       "iFly 737NG plan (MSFS 2020)"},
      {Aircraft::Ifly737Max8Msfs2024, "737MAX8-MSFS2024", Sim::MSFS2024, kMsfs, "", "_737MAX8",
       "iFly 737 MAX 8 (MSFS 2024)", kRoute},
      {Aircraft::Ifly737NGMsfs2024, "737NG-MSFS2024", Sim::MSFS2024, kMsfs, "", "_737NG",
       "iFly 737NG plan (MSFS 2024)"},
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

const PlanKind& PlanKindOf(Aircraft aircraft) { return AircraftTypeOf(aircraft).plan; }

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
