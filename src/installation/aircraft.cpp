#include "installation/aircraft.h"

#include <array>
#include <cstdlib>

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
// name their PLN files alike: a pilot flying both finds each PLN under one name. In Prepar3D
// the same aircraft keep their plans below each version's root, as in FSX. In MSFS no
// source says where the 737 MAX keeps its routes, so they and the older .fltplan plans a
// pilot flies there again come from one folder the pilot chooses.
constexpr std::array<AircraftType, kAircraftCount> kTypes = {{
    {.aircraft = Aircraft::Ifly737NG,
     .name = "737NG",
     .sim = Sim::FS9,
     .planBase = kRoot,
     .planFolder = k737Folder,
     .plnSuffix = "_737NG",
     .caption = "iFly 737NG"},
    {.aircraft = Aircraft::Ifly747,
     .name = "747-400",
     .sim = Sim::FS9,
     .planBase = kRoot,
     .planFolder = k747Folder,
     .plnSuffix = "_744",
     .caption = "iFly 747-400"},
    {.aircraft = Aircraft::Ifly737NGX,
     .name = "737NGX",
     .sim = Sim::FSX,
     .planBase = kRoot,
     .planFolder = k737Folder,
     .plnSuffix = "_737NG",
     .caption = "iFly 737NGX"},
    {.aircraft = Aircraft::Ifly747X,
     .name = "747-400X",
     .sim = Sim::FSX,
     .planBase = kRoot,
     .planFolder = k747Folder,
     .plnSuffix = "_744",
     .caption = "iFly 747-400X"},
    {.aircraft = Aircraft::Ifly737NGP3D4,
     .name = "737NG-P3D4",
     .sim = Sim::P3D4,
     .planBase = kRoot,
     .planFolder = k737Folder,
     .plnSuffix = "_737NG",
     .caption = "iFly 737NG (P3D v4)"},
    {.aircraft = Aircraft::Ifly747P3D4,
     .name = "747-400-P3D4",
     .sim = Sim::P3D4,
     .planBase = kRoot,
     .planFolder = k747Folder,
     .plnSuffix = "_744",
     .caption = "iFly 747-400 (P3D v4)"},
    {.aircraft = Aircraft::Ifly737NGP3D5,
     .name = "737NG-P3D5",
     .sim = Sim::P3D5,
     .planBase = kRoot,
     .planFolder = k737Folder,
     .plnSuffix = "_737NG",
     .caption = "iFly 737NG (P3D v5)"},
    {.aircraft = Aircraft::Ifly747P3D5,
     .name = "747-400-P3D5",
     .sim = Sim::P3D5,
     .planBase = kRoot,
     .planFolder = k747Folder,
     .plnSuffix = "_744",
     .caption = "iFly 747-400 (P3D v5)"},
    {.aircraft = Aircraft::Ifly737NGP3D6,
     .name = "737NG-P3D6",
     .sim = Sim::P3D6,
     .planBase = kRoot,
     .planFolder = k737Folder,
     .plnSuffix = "_737NG",
     .caption = "iFly 737NG (P3D v6)"},
    {.aircraft = Aircraft::Ifly747P3D6,
     .name = "747-400-P3D6",
     .sim = Sim::P3D6,
     .planBase = kRoot,
     .planFolder = k747Folder,
     .plnSuffix = "_744",
     .caption = "iFly 747-400 (P3D v6)"},
    {.aircraft = Aircraft::Ifly737Max8P3D5,
     .name = "737MAX8-P3D5",
     .sim = Sim::P3D5,
     .planBase = PlanFolderBase::Documents,
     .planFolder = kMaxP3d5Folder,
     .plnSuffix = "_737MAX8",
     .caption = "iFly 737 MAX 8 (P3D v5)",
     .plan = kRoute},
    {.aircraft = Aircraft::Ifly737Max8Msfs2020,
     .name = "737MAX8-MSFS2020",
     .sim = Sim::MSFS2020,
     .planBase = kMsfs,
     .planFolder = "",
     .plnSuffix = "_737MAX8",
     .caption = "iFly 737 MAX 8 (MSFS 2020)",
     .plan = kRoute},
    {.aircraft = Aircraft::Ifly737NGMsfs2020,
     .name = "737NG-MSFS2020",
     .sim = Sim::MSFS2020,
     .planBase = kMsfs,
     .planFolder = "",
     .plnSuffix = "_737NG",
     .caption = "iFly 737NG plan (MSFS 2020)"},
    {.aircraft = Aircraft::Ifly737Max8Msfs2024,
     .name = "737MAX8-MSFS2024",
     .sim = Sim::MSFS2024,
     .planBase = kMsfs,
     .planFolder = "",
     .plnSuffix = "_737MAX8",
     .caption = "iFly 737 MAX 8 (MSFS 2024)",
     .plan = kRoute},
    {.aircraft = Aircraft::Ifly737NGMsfs2024,
     .name = "737NG-MSFS2024",
     .sim = Sim::MSFS2024,
     .planBase = kMsfs,
     .planFolder = "",
     .plnSuffix = "_737NG",
     .caption = "iFly 737NG plan (MSFS 2024)"},
}};

// A missing entry would leave its slot value-initialised, and a misplaced one would be found
// under another aircraft: either fails to build here.
constexpr bool EveryAircraftHasItsEntry() {
  for (size_t i = 0; i < kTypes.size(); ++i)
    if (kTypes[i].aircraft != static_cast<Aircraft>(i) || kTypes[i].name == nullptr) return false;
  return true;
}
static_assert(EveryAircraftHasItsEntry(), "each Aircraft needs its entry in kTypes, in the order of Aircraft");

}  // namespace

const std::vector<AircraftType>& AircraftTypes() {
  static const std::vector<AircraftType> kList(kTypes.begin(), kTypes.end());
  return kList;
}

const AircraftType& AircraftTypeOf(Aircraft aircraft) {
  const auto index = static_cast<size_t>(aircraft);
  // An Aircraft without an entry is a fault of the program, not a pilot's choice.
  if (index >= kTypes.size()) std::abort();
  return kTypes[index];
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
