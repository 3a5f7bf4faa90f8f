#include <stdexcept>

#include "bglwriter/demo_airports.h"
#include "bglwriter/demo_scenery.h"

namespace korvalin::demo {

const std::vector<Airport>& P3d5Airports() {
  static const std::vector<Airport> kAirports = {
      {"LSZH", 47.464722, 8.549167, 1416, "Z\xC3\xBCrich"},
      {"LSGG", 46.238056, 6.108889, 1411, "Geneva"},
      {"LFSB", 47.589722, 7.529722, 885, "EuroAirport Basel-Mulhouse-Freiburg"},
      {"LOWW", 48.110278, 16.569722, 600, "Vienna Intl"},
      {"EDDM", 48.353889, 11.786111, 1487, "Munich"},
      {"LOWI", 47.260278, 11.343889, 1906, kPackageLowiName},
      // The older add-on's, whose record holds the name in Windows-1252.
      {"LSGC", 47.083889, 6.792778, 3368, "Les \xC3\x89platures"},
      {"LSZB", 46.913333, 7.499167, 1674, "Bern-Belp"},
  };
  return kAirports;
}

const std::vector<Plan>& P3d5Plans() {
  static const std::vector<Plan> kPlans = {
      {"LSZHLOWI.fltplan",
       "737NG",
       "LSZH",
       "LOWI",
       "28",
       24000,
       {"30", "4.5", "50.2", "SWR7410", "", "", "", "", "RNP26", "5000", "10000", "260/020"},
       3.5,
       {{"DIRECT", "KPT", 47.747778, 10.351667},
        {"DIRECT", "NATAG", 47.500000, 11.000000},
        {"DIRECT", "VEBIT", 47.450000, 11.500000},
        {"DIRECT", "OEJ", 47.350000, 11.750000},
        {"DIRECT", "RTT", 47.431111, 11.940833},
        {"DIRECT", "LW501", 47.280000, 11.600000}}},
  };
  return kPlans;
}

std::string P3d5PlanPath(const Plan& plan) {
  return std::string(kP3d5Folder) + "\\iFly\\" + plan.aircraft + "\\navdata\\FLTPLAN\\" + plan.fileName;
}

namespace {

// Where Prepar3D v5 keeps scenery.cfg and the machine's add-ons.cfg, below drive C:.
constexpr char kDataFolder[] = "ProgramData\\Lockheed Martin\\Prepar3D v5";
// The packages that add-ons.cfg names by their absolute paths, below drive C:.
constexpr char kPackagesFolder[] = "Addons\\Prepar3D";
// The packages Prepar3D v5 finds by themselves, below the user's Documents.
constexpr char kDocumentsPackages[] = "Prepar3D v5 Add-ons";

std::string P3d5(const std::string& rest) { return std::string(kP3d5Folder) + "\\" + rest; }

const Airport& P3d5Airport(const std::string& code) {
  const Airport* a = FindIn(P3d5Airports(), code);
  // A typo here would silently drop an airport from the scenery.
  if (!a) throw std::logic_error("demo Prepar3D v5 scenery names unknown airport " + code);
  return *a;
}

// An airport as Prepar3D v5's compiler writes it, with the subrecords it holds before its name.
bglwriter::Airport P3dRecord(const std::string& code, std::vector<bglwriter::Subrecord> before = {}) {
  const Airport& a = P3d5Airport(code);
  bglwriter::Airport record = bglwriter::MakeP3dAirport(a.code, a.lat, a.lon, a.feet, a.name);
  record.before = std::move(before);
  return record;
}

// Written with a byte-order mark, as Prepar3D v5 writes it: a reader must not take the
// mark for part of the first line.
std::string SceneryCfg() {
  std::string cfg = std::string("\xEF\xBB\xBF[General]") + kCrLf + "Title=Prepar3D World" + kCrLf +
                    "Description=Prepar3D Scenery Data" + kCrLf + "Clean_on_Exit=TRUE" + kCrLf + kCrLf;
  cfg += SceneryArea(1, "Default Terrain", "Scenery\\World", 1, true);
  cfg += SceneryArea(2, "Western Europe", "Scenery\\0301", 2, true);
  cfg += SceneryArea(3, "Central Europe", "Scenery\\0302", 3, true);
  cfg += SceneryArea(4, "Addon Scenery", "Addon Scenery", 4, true);
  return cfg;
}

// The default scenery: Prepar3D v5's own records, and the file of an older add-on that its
// user copied into Addon Scenery, in FSX's layout with a Windows-1252 name.
void AddDefaultScenery(std::vector<File>& files) {
  using bglwriter::Filler;
  // The navigation data: the plan's VORs (KPT twice, the second far away; RTT where the
  // update in Addon Scenery moves it), its NDB and waypoint, and none of VEBIT, the plan's
  // one fix the simulator does not know.
  files.push_back({P3d5("Scenery\\World\\scenery\\NVX0000.bgl"),
                   bglwriter::Write(NavDataFile({bglwriter::VorRecord("KPT", "ED", 47.747778, 10.351667, "KEMPTEN"),
                                                 bglwriter::VorRecord("KPT", "K6", 38.0, -97.0, "KEMPTON"),
                                                 bglwriter::VorRecord("RTT", "LO", 47.4300, 11.9450, "RATTENBERG")},
                                                {bglwriter::NdbRecord("OEJ", "LO", 47.35, 11.75, "JENBACH")},
                                                {bglwriter::WaypointRecord("NATAG", "ED", 47.5, 11.0)}))});
  files.push_back({P3d5("Addon Scenery\\scenery\\NVX_RTT.bgl"),
                   bglwriter::NavFile(bglwriter::kVorSection,
                                      {bglwriter::VorRecord("RTT", "LO", 47.431111, 11.940833, "RATTENBERG")})});
  {
    bglwriter::File f;
    f.sections.push_back(AirportSection({{P3dRecord("LSZH", {Filler(bglwriter::kRunway, 58)}), P3dRecord("LSGG")},
                                         {P3dRecord("LFSB", {Filler(bglwriter::kStart, 14)})}}));
    files.push_back({P3d5("Scenery\\0301\\scenery\\APX47110.bgl"), bglwriter::Write(f)});
  }
  {
    // Innsbruck as the default scenery has it, where the package in Documents moves it.
    bglwriter::Airport lowi = bglwriter::MakeP3dAirport("LOWI", 47.2600, 11.3500, 1900, "Innsbruck");
    bglwriter::File f;
    f.sections.push_back(Blob(0x65, 256));
    f.sections.push_back(AirportSection({{P3dRecord("LOWW"), lowi, P3dRecord("EDDM")}}));
    // The package's LOWI wins as an airport; the default scenery's terminal waypoint stays.
    f.sections[1].subsections[0].airports[1].after.push_back(
        bglwriter::TerminalWaypoint("LW501", "LO", "LOWI", 47.28, 11.60));
    files.push_back({P3d5("Scenery\\0302\\scenery\\APX50130.bgl"), bglwriter::Write(f)});
  }
  files.push_back({P3d5("Scenery\\0302\\scenery\\OBX50130.bgl"), OtherDataFile({0x65})});
  const Airport& a = P3d5Airport("LSGC");
  const auto older = bglwriter::MakeFsxAirport(a.code, a.lat, a.lon, a.feet, "Les \xC9platures");
  files.push_back({P3d5("Addon Scenery\\scenery\\LSGC_AP.bgl"), bglwriter::AirportFile({older})});
}

std::string AddOnsCfg() {
  const std::string folder = std::string("C:\\") + kPackagesFolder + "\\";
  std::string cfg;
  cfg += std::string("[Package.0]") + kCrLf + "PATH=" + folder + "Bern-Belp" + kCrLf + "TITLE=Bern-Belp" + kCrLf +
         "ACTIVE=true" + kCrLf + "REQUIRED=false" + kCrLf + kCrLf;
  cfg += std::string("[Package.1]") + kCrLf + "PATH=" + folder + "Sion" + kCrLf + "TITLE=Sion" + kCrLf +
         "ACTIVE=false" + kCrLf + "REQUIRED=false" + kCrLf;
  return cfg;
}

// A package whose one scenery component holds one airport in the folder named after its
// code; with `texture`, a texture component beside it, which a build does not read.
struct Package {
  std::string folder;  // below drive C:
  std::string name;
  int layer;
  bglwriter::Airport airport;
  std::string code;
  bool texture = false;
};

std::string Component(const std::string& category, const std::string& path, const std::string& name,
                      const std::string& layer) {
  std::string xml = std::string("  <AddOn.Component>") + kCrLf + "    <Category>" + category + "</Category>" + kCrLf +
                    "    <Path>" + path + "</Path>" + kCrLf + "    <Name>" + name + "</Name>" + kCrLf;
  if (!layer.empty()) xml += "    <Layer>" + layer + "</Layer>" + kCrLf;
  return xml + "  </AddOn.Component>" + kCrLf;
}

std::string AddOnXml(const Package& p) {
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kCrLf +
                    "<SimBase.Document Type=\"AddOnXml\" version=\"4,0\" id=\"add-on\">" + kCrLf + "  <AddOn.Name>" +
                    p.name + "</AddOn.Name>" + kCrLf + "  <AddOn.Description>" + p.code +
                    " for Prepar3D v5</AddOn.Description>" + kCrLf;
  xml += Component("Scenery", p.code, p.name, std::to_string(p.layer));
  if (p.texture) xml += Component("Texture", "Texture", p.name + " textures", "");
  return xml + "</SimBase.Document>" + kCrLf;
}

void AddPackage(std::vector<File>& files, const Package& p) {
  files.push_back({p.folder + "\\add-on.xml", AddOnXml(p)});
  files.push_back({p.folder + "\\" + p.code + "\\scenery\\AP_" + p.code + ".bgl", bglwriter::AirportFile({p.airport})});
  if (p.texture) files.push_back({p.folder + "\\Texture\\" + p.code + "_ground.dds", "DDS "});
}

// Two packages that add-ons.cfg names, one of them switched off, and one in Documents on
// a layer above the default scenery, whose LOWI wins over the default one.
void AddPackages(std::vector<File>& files) {
  files.push_back({std::string(kDataFolder) + "\\add-ons.cfg", AddOnsCfg()});
  const std::string listed = std::string(kPackagesFolder) + "\\";
  AddPackage(files, {listed + "Bern-Belp", "Bern-Belp", 5, P3dRecord("LSZB"), "LSZB"});
  AddPackage(files, {listed + "Sion", "Sion", 6,
                     bglwriter::MakeP3dAirport(kInactivePackageCode, 46.219167, 7.326667, 1585, "Sion"),
                     kInactivePackageCode});
  const std::string documents = std::string(kDocumentsFolder) + "\\" + kDocumentsPackages + "\\";
  AddPackage(files, {documents + "Innsbruck Kranebitten", "Innsbruck Kranebitten", 7, P3dRecord("LOWI"), "LOWI", true});
}

}  // namespace

void AddP3d5(std::vector<File>& files) {
  files.push_back({P3d5("Prepar3D.exe"), ""});
  files.push_back({std::string(kDataFolder) + "\\scenery.cfg", SceneryCfg()});
  AddDefaultScenery(files);
  AddPackages(files);
  for (const Plan& plan : P3d5Plans()) files.push_back({P3d5PlanPath(plan), PlanText(plan)});
}

}  // namespace korvalin::demo
