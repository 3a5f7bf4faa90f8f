#pragma once
#include <array>
#include <string>
#include <vector>

// The demo FS9 installation: real airports, a scenery library that stacks them on several
// layers the way users' libraries do, and iFly plans flown between them; beside it a small
// FSX, a small Prepar3D v5 and a small MSFS 2020 with airports of their own. It lives in
// memory so that the writer tool and the tests see the very same bytes.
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

// The true data of every airport the demo Prepar3D v5's table holds, names in UTF-8 as
// that table keeps them: most in default scenery areas in Prepar3D v5's record layout, one
// in an older add-on's FSX layout with a Windows-1252 name, and the rest in add-on packages.
const std::vector<Airport>& P3d5Airports();
// The Prepar3D v5 folder and the user's Documents folder, where Prepar3D v5 finds add-on
// packages by themselves, below drive C:.
inline constexpr char kP3d5Folder[] = "Program Files\\Lockheed Martin\\Prepar3D v5";
inline constexpr char kDocumentsFolder[] = "users\\pilot\\Documents";
// The user's local and roaming application data folders, below drive C:, where Prepar3D
// also looks for add-ons.cfg files.
inline constexpr char kLocalAppDataFolder[] = "users\\pilot\\AppData\\Local";
inline constexpr char kAppDataFolder[] = "users\\pilot\\AppData\\Roaming";
// The name LOWI has in the add-on package in Documents, which must win over the default
// scenery's "Innsbruck" at an older position.
inline constexpr char kPackageLowiName[] = "Innsbruck Kranebitten (Add-on)";
// The airport that only the inactive package of add-ons.cfg holds: seeing it in the table
// means that package was read.
inline constexpr char kInactivePackageCode[] = "LSGS";

// The true data of every airport the demo MSFS 2020's table holds, names in UTF-8: the
// stock ones, some named through the stock packages' texts, and those of the Community
// packages that are read, the one that replaces a stock airport among them.
const std::vector<Airport>& MsfsAirports();
// The packages folder its UserCfg.opt names as C:\MSFS\Packages, below drive C:.
inline constexpr char kMsfsPackagesFolder[] = "MSFS\\Packages";
// The folder of the demo's iFly 737 MAX 8 plans for MSFS, below drive C:. No folder of the
// simulator's own is known for them, so they lie in the pilot's Documents.
inline constexpr char kMsfsPlanFolder[] = "users\\pilot\\Documents\\iFly\\737MAX8\\FLTPLAN";
// The name ENBR has in the Community package, which must win over the stock "Bergen".
inline constexpr char kMsfsAddOnEnbrName[] = "Bergen Flesland (Add-on)";
// The airport that only the package Content.xml turns off holds: seeing it in the table
// means that package was read.
inline constexpr char kDisabledPackageCode[] = "ENSO";
// The Community package whose airports lie in an encrypted archive, beside one plain BGL.
inline constexpr char kEncryptedPackage[] = "evenes-harstad-narvik";

// A file below drive C:, its path separated by backslashes.
struct File {
  std::string path;
  std::string bytes;
};
// The whole drive: the FS9 folder with its scenery and plans, the add-ons beside it, and
// the FSX, Prepar3D v5 and MSFS 2020 installations.
std::vector<File> DriveC();

struct Waypoint {
  std::string airway;  // or DIRECT, or a procedure's name
  std::string name;    // empty for a line the FMC keeps without a waypoint (vectors)
  double lat;
  double lon;
  // What a .route gives as the waypoint's frequency: MHz for a VOR, kHz for an NDB.
  std::string frequency = {};
};

struct Plan {
  std::string fileName;  // without folder
  std::string aircraft;  // the iFly product folder: "737NG", "747-400" or "737MAX8"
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

// The plans below the FS9 folder, the iFly 737NGX plans below the FSX folder, and the
// iFly 737NG plans below the Prepar3D v5 folder.
const std::vector<Plan>& Plans();
const std::vector<Plan>& FsxPlans();
const std::vector<Plan>& P3d5Plans();
// The iFly 737 MAX 8 plans for MSFS: a .route and an older .fltplan, told apart by the
// file name's extension.
const std::vector<Plan>& MsfsPlans();
// The .fltplan bytes as iFly writes them: comma-ended fields, CR LF line ends.
std::string PlanText(const Plan& plan);
// The plan's path below drive C:, in the FS9, the FSX or the Prepar3D v5 folder.
std::string PlanPath(const Plan& plan);
std::string FsxPlanPath(const Plan& plan);
std::string P3d5PlanPath(const Plan& plan);
std::string MsfsPlanPath(const Plan& plan);
// The .route bytes as the 737 MAX writes them: [RTE] with the airports, an [RTE.n] for
// each waypoint, [CDU] with the cruise altitude, CR LF line ends.
std::string RouteText(const Plan& plan);

}  // namespace korvalin::demo
