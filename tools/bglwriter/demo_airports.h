#pragma once
#include <array>
#include <string>
#include <vector>

// The demo FS9 installation: real airports, a scenery library that stacks them on several
// layers the way users' libraries do, and iFly plans flown between them; beside it a small
// FSX with airports of its own. It lives in memory so that the writer tool and the tests
// see the very same bytes.
namespace korvalin::demo {

// Aerodrome reference point in decimal degrees (south and west negative), elevation in feet.
struct Airport {
  std::string code;
  double lat;
  double lon;
  double feet;
  std::string name;  // Windows-1252, as the scenery holds it
};

// The true data of every airport the demo's active scenery holds.
const std::vector<Airport>& Airports();
const Airport* FindAirport(const std::string& code);

// The name EHAM has in the add-on that must win over the default scenery's "Schiphol".
inline constexpr char kAddOnEhamName[] = "Amsterdam Schiphol (Add-on)";
// The name EHAM has in the inactive area: seeing it anywhere means that area was read.
inline constexpr char kInactiveEhamName[] = "Schiphol 2002 (inactive)";
// The FS9 folder, below drive C:.
inline constexpr char kFs9Folder[] = "Program Files\\Microsoft Games\\Flight Simulator 9";

// The true data of every airport the demo FSX's active scenery holds: most in FSX's own
// record layout, some with runways and other subrecords before the name, and one in an
// FS9-format add-on installed into FSX.
const std::vector<Airport>& FsxAirports();
// The FSX folder and the common application data folder, below drive C:. FSX keeps its
// scenery.cfg in the latter, below Microsoft\FSX.
inline constexpr char kFsxFolder[] = "Program Files\\Microsoft Games\\Microsoft Flight Simulator X";
inline constexpr char kCommonDataFolder[] = "ProgramData";

// A file below drive C:, its path separated by backslashes.
struct File {
  std::string path;
  std::string bytes;
};
// The whole drive: the FS9 folder with its scenery and plans, and the add-ons beside it.
std::vector<File> DriveC();

struct Waypoint {
  std::string airway;  // or DIRECT, or a procedure's name
  std::string name;    // empty for a line the FMC keeps without a waypoint (vectors)
  double lat;
  double lon;
};

struct Plan {
  std::string fileName;  // without folder
  std::string aircraft;  // the iFly product folder: "737NG" or "747-400"
  std::string departure;
  std::string destination;
  std::string runway;
  int cruiseFeet;
  // Lines 5-16, which the converter passes over: cost index, fuel, weights, procedures...
  std::array<std::string, 12> fmc;
  // East positive; turns the true courses into the magnetic ones the FMC stores.
  double variation;
  std::vector<Waypoint> route;
};

// The plans below the FS9 folder, and the iFly 737NGX plans below the FSX folder.
const std::vector<Plan>& Plans();
const std::vector<Plan>& FsxPlans();
// The .fltplan bytes as iFly writes them: comma-ended fields, CR LF line ends.
std::string PlanText(const Plan& plan);
// The plan's path below drive C:, in the FS9 folder or in the FSX folder.
std::string PlanPath(const Plan& plan);
std::string FsxPlanPath(const Plan& plan);

}  // namespace korvalin::demo
