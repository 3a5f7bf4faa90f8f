#include <cstdio>
#include <stdexcept>

#include "bglwriter/demo_airports.h"
#include "bglwriter/demo_scenery.h"

namespace korvalin::demo {

const std::vector<Airport>& MsfsAirports() {
  static const std::vector<Airport> kAirports = {
      // Stock, named through fs-base's texts.
      {"ENGM", 60.193917, 11.100361, 681, "Oslo Airport, Gardermoen"},
      // Stock, named through fs-base-genericairports' own texts.
      {"ENVA", 63.457556, 10.924250, 56, "Trondheim V\xC3\xA6rnes"},
      {"ENZV", 58.876750, 5.637778, 29, "Stavanger Sola"},
      // The Community package's, over the stock one.
      {"ENBR", 60.293386, 5.218142, 170, kMsfsAddOnEnbrName},
      // The plain BGL of the encrypted package.
      {"ENEV", 68.491300, 16.678108, 84, "Harstad/Narvik Evenes"},
  };
  return kAirports;
}

const std::vector<Plan>& MsfsPlans() {
  static const std::vector<Plan> kPlans = {
      {"ENGMENBR.route",
       "737MAX8",
       "ENGM",
       "ENBR",
       "",
       27000,
       {},
       2.5,
       {{"", "GRM", 60.261111, 11.068889, "115.35"},
        {"", "OSPAD", 60.160000, 10.350000},
        {"Z160", "TUDLA", 60.450000, 8.400000},
        {"", "VKS", 60.560000, 7.550000, "375.0"},
        {"Z160", "ROVEN", 60.420000, 6.900000},
        {"", "BEMLA", 60.330000, 5.700000}}},
      {"ENZVENGM.fltplan",
       "737MAX8",
       "ENZV",
       "ENGM",
       "18",
       25000,
       {"35", "4.4", "58.7", "NAX742", "", "", "", "", "ILS01L", "4000", "7000", "250/030"},
       3.0,
       {{"DIRECT", "LIFOK", 59.100000, 7.300000},
        {"DIRECT", "ADOPI", 59.600000, 9.400000},
        {"DIRECT", "GILNO", 60.050000, 10.700000}}},
  };
  return kPlans;
}

std::string MsfsPlanPath(const Plan& plan) { return std::string(kMsfsPlanFolder) + "\\" + plan.fileName; }

std::string RouteText(const Plan& plan) {
  std::string text;
  auto line = [&text](const std::string& key, const std::string& value) { text += key + "=" + value + kCrLf; };
  text += std::string("[RTE]") + kCrLf;
  line("ORIGIN_AIRPORT", plan.departure);
  line("DEST_AIRPORT", plan.destination);
  // Only the waypoints between the airports, as iFly's own sample has them.
  for (size_t i = 0; i < plan.route.size(); ++i) {
    const Waypoint& w = plan.route[i];
    char lat[32], lon[32];
    std::snprintf(lat, sizeof lat, "%.6f", w.lat);
    std::snprintf(lon, sizeof lon, "%.6f", w.lon);
    text += std::string(kCrLf) + "[RTE." + std::to_string(i) + "]" + kCrLf;
    line("RouteName", w.airway);
    line("Name", w.name);
    line("Latitude", lat);
    line("Longitude", lon);
    for (const char* key : {"CrossThisPoint", "Heading", "Speed", "Altitude"}) line(key, "0");
    line("Frequency", w.frequency);
    line("FrequencyID", "");
  }
  text += std::string(kCrLf) + "[CDU]" + kCrLf;
  line("CRZ_ALT", std::to_string(plan.cruiseFeet));
  line("COST_INDEX", "");
  return text;
}

namespace {

// Steam's edition of MSFS 2020 keeps UserCfg.opt and Content.xml here, below the user's
// roaming application data folder.
constexpr char kSteamFolder[] = "Microsoft Flight Simulator";

std::string Packages(const std::string& rest) { return std::string(kMsfsPackagesFolder) + "\\" + rest; }
std::string Official(const std::string& rest) { return Packages("Official\\Steam\\" + rest); }
std::string Community(const std::string& rest) { return Packages("Community\\" + rest); }

const Airport& MsfsAirport(const std::string& code) {
  const Airport* a = FindIn(MsfsAirports(), code);
  // A typo here would silently drop an airport from the scenery.
  if (!a) throw std::logic_error("demo MSFS 2020 scenery names unknown airport " + code);
  return *a;
}

bglwriter::Airport MsfsRecord(const std::string& code, const std::string& name) {
  const Airport& a = MsfsAirport(code);
  return bglwriter::MakeMsfsAirport(a.code, a.lat, a.lon, a.feet, name);
}

std::string UserCfg() {
  return std::string("Version 68") + kCrLf + "{Graphics" + kCrLf + "\tPreset Custom" + kCrLf + "}" + kCrLf +
         "InstalledPackagesPath \"C:\\" + kMsfsPackagesFolder + "\"" + kCrLf;
}

// The form older than Sim Update 10: a package listed turned off is not read, whatever
// else it holds.
std::string ContentXml() {
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kCrLf + "<Content>" + kCrLf;
  for (const char* name : {"fs-base", "fs-base-genericairports", "fs-base-nav", "bergen-flesland", kEncryptedPackage})
    xml += std::string("  <Package name=\"") + name + "\" active=\"true\"/>" + kCrLf;
  xml += std::string("  <Package name=\"stord-sorstokken\" active=\"false\"/>") + kCrLf;
  return xml + "</Content>" + kCrLf;
}

std::string Manifest(const std::string& type, const std::string& title, const std::string& creator) {
  return std::string("{") + kCrLf + "  \"dependencies\": []," + kCrLf + "  \"content_type\": \"" + type + "\"," +
         kCrLf + "  \"title\": \"" + title + "\"," + kCrLf + "  \"manufacturer\": \"\"," + kCrLf + "  \"creator\": \"" +
         creator + "\"," + kCrLf + "  \"package_version\": \"1.0.0\"," + kCrLf +
         "  \"minimum_game_version\": \"1.37.19\"," + kCrLf + "  \"release_notes\": {}" + kCrLf + "}" + kCrLf;
}

// A package's files, each with the path layout.json lists it under.
struct PackageFile {
  std::string listed;  // below the package folder, forward slashes
  std::string bytes;
};

std::string Layout(const std::vector<PackageFile>& files) {
  std::string json = std::string("{") + kCrLf + "  \"content\": [";
  for (size_t i = 0; i < files.size(); ++i)
    json += std::string(i ? "," : "") + kCrLf + "    {" + kCrLf + "      \"path\": \"" + files[i].listed + "\"," +
            kCrLf + "      \"size\": " + std::to_string(files[i].bytes.size()) + "," + kCrLf +
            "      \"date\": 132408483334580637" + kCrLf + "    }";
  return json + kCrLf + "  ]" + kCrLf + "}" + kCrLf;
}

// `folder` below drive C:, with its manifest.json and a layout.json that lists `files`,
// which are written below it where the listed path says.
void AddPackage(std::vector<File>& files, const std::string& folder, const std::string& manifest,
                const std::vector<PackageFile>& content) {
  files.push_back({folder + "\\manifest.json", manifest});
  files.push_back({folder + "\\layout.json", Layout(content)});
  for (const PackageFile& f : content) {
    std::string path = folder + "\\" + f.listed;
    for (char& c : path)
      if (c == '/') c = '\\';
    files.push_back({path, f.bytes});
  }
}

// Texts of MSFS's own in JSON: the keys below are plain ASCII, the texts UTF-8.
std::string LocPak(const std::vector<std::pair<std::string, std::string>>& strings) {
  std::string json = std::string("{") + kCrLf + "  \"LocalisationPackage\": {" + kCrLf +
                     "    \"Language\": \"en-US\"," + kCrLf + "    \"Strings\": {";
  for (size_t i = 0; i < strings.size(); ++i)
    json += std::string(i ? "," : "") + kCrLf + "      \"" + strings[i].first + "\": \"" + strings[i].second + "\"";
  return json + kCrLf + "    }" + kCrLf + "  }" + kCrLf + "}" + kCrLf;
}

// fs-base: no airports, but the texts ENGM's record names, and a file of other data.
void AddFsBase(std::vector<File>& files) {
  const std::string folder = Official("fs-base");
  const std::string locPak = LocPak({{"AIRPORTEN.ENGM.name", MsfsAirport("ENGM").name},
                                     {"AIRPORTEN.ENGM.city", "Oslo"},
                                     {"POI.OSLO.OPERA.name", "Oslo Opera House"}});
  AddPackage(files, folder, Manifest("CORE", "Base", "Asobo Studio"),
             {{"en-US.locPak", locPak}, {"scenery/Base/scenery/magdec.bgl", OtherDataFile({0x68})}});
}

// The stock airports, ENBR at the position and under the name the Community package
// replaces, ENGM and ENVA named only by their keys.
void AddGenericAirports(std::vector<File>& files) {
  const std::string folder = Official("fs-base-genericairports");
  const std::string locPak = LocPak({{"AIRPORTEN.ENVA.name", MsfsAirport("ENVA").name},
                                     {"AIRPORTEN.ENVA.city", "Trondheim"},
                                     {"AIRPORTEN.ENVA.state", "NO STATE"}});
  bglwriter::Airport engm = MsfsRecord("ENGM", "TT:AIRPORTEN.ENGM.name");
  engm.before = {bglwriter::Filler(0x00CE, 52), bglwriter::Filler(bglwriter::kFrequency, 14)};
  bglwriter::Airport enva = MsfsRecord("ENVA", "TT:AIRPORTEN.ENVA.name");
  enva.after = {bglwriter::Filler(0x00CE, 52)};
  const bglwriter::Airport stockEnbr = bglwriter::MakeMsfsAirport("ENBR", 60.2900, 5.2300, 165, "Bergen");
  bglwriter::File f;
  f.sections.push_back(Blob(0x27, 128));
  f.sections.push_back(AirportSection({{engm, stockEnbr}, {enva, MsfsRecord("ENZV", "Stavanger Sola")}}));
  AddPackage(files, folder, Manifest("CORE", "Generic airports", "Asobo Studio"),
             {{"en-US.locPak", locPak}, {"scenery/0201/APX45250.bgl", bglwriter::Write(f)}});
}

// Its ENGM is a shell around procedures and frequencies at a position of no use: read as
// an airport, it would move Gardermoen. Its ENBR shell holds Bergen's terminal waypoint.
// The simulator's navigation data: the plans' VOR and NDB, their waypoints (LIFOK twice,
// the second far away; ROVEN where the navigation data package moves it), and none of
// GILNO, the plans' one fix the simulator does not know.
void AddFsBaseNav(std::vector<File>& files) {
  bglwriter::Airport shell = bglwriter::MakeMsfsAirport("ENGM", 59.0, 10.0, 0, "");
  shell.named = false;
  shell.before = {bglwriter::Filler(bglwriter::kFrequency, 14), bglwriter::Filler(0x00FA, 40)};
  bglwriter::Airport enbr = bglwriter::MakeMsfsAirport("ENBR", 59.0, 5.0, 0, "");
  enbr.named = false;
  enbr.after = {bglwriter::TerminalWaypoint("BEMLA", "EN", "ENBR", 60.33, 5.70)};
  bglwriter::File f = NavDataFile(
      {bglwriter::VorRecord("GRM", "EN", 60.261111, 11.068889, "GARDERMOEN")},
      {bglwriter::NdbRecord("VKS", "EN", 60.56, 7.55, "VIKSTOEL")},
      {bglwriter::WaypointRecord("OSPAD", "EN", 60.16, 10.35),
       bglwriter::WaypointRecord("TUDLA", "EN", 60.45, 8.40, "", 1, 1),
       bglwriter::WaypointRecord("ROVEN", "EN", 60.40, 6.85), bglwriter::WaypointRecord("LIFOK", "EN", 59.10, 7.30),
       bglwriter::WaypointRecord("LIFOK", "SB", -10.0, -50.0), bglwriter::WaypointRecord("ADOPI", "EN", 59.60, 9.40)});
  f.sections.push_back(AirportSection({{shell, enbr}}));
  AddPackage(files, Official("fs-base-nav"), Manifest("CORE", "Navigation data", "Asobo Studio"),
             {{"scenery/0201/NAX45250.bgl", bglwriter::Write(f)}});
}

// A navigation data package as Navigraph ships one, its files where fs-base's lie: read
// after the stock packages, its ROVEN replaces fs-base-nav's.
void AddNavigationDataPackage(std::vector<File>& files) {
  AddPackage(
      files, Community("navigraph-navdata"), Manifest("SCENERY", "AIRAC Cycle 2613", "Navigraph"),
      {{"scenery/fs-base-jep/scenery/0201/NAX45250.bgl",
        bglwriter::NavFile(bglwriter::kWaypointSection, {bglwriter::WaypointRecord("ROVEN", "EN", 60.42, 6.90)})}});
}

// Bergen as an add-on maker ships it, whose airport wins over the stock one; the package
// Content.xml turns off; and one sold encrypted, whose airport lies in a plain BGL beside
// its archive.
void AddCommunity(std::vector<File>& files) {
  AddPackage(files, Community("bergen-flesland"), Manifest("SCENERY", "Bergen Flesland", "Demo Scenery"),
             {{"scenery/enbr/AP_ENBR.bgl", bglwriter::AirportFile({MsfsRecord("ENBR", kMsfsAddOnEnbrName)})}});
  const auto stord =
      bglwriter::MakeMsfsAirport(kDisabledPackageCode, 59.791917, 5.340850, 160, "Stord S\xC3\xB8rstokken");
  AddPackage(files, Community("stord-sorstokken"), Manifest("SCENERY", "Stord", "Demo Scenery"),
             {{"scenery/AP_ENSO.bgl", bglwriter::AirportFile({stord})}});
  AddPackage(files, Community(kEncryptedPackage), Manifest("SCENERY", "Evenes", "Demo Marketplace"),
             {{"scenery/ENEV_objects.fsarchive", std::string(512, '\x7E')},
              {"scenery/ENEV_airport.bgl", bglwriter::AirportFile({MsfsRecord("ENEV", "Harstad/Narvik Evenes")})}});
}

}  // namespace

void AddMsfs2020(std::vector<File>& files) {
  const std::string steam = std::string(kAppDataFolder) + "\\" + kSteamFolder + "\\";
  files.push_back({steam + "UserCfg.opt", UserCfg()});
  files.push_back({steam + "Content.xml", ContentXml()});
  AddFsBase(files);
  AddGenericAirports(files);
  AddFsBaseNav(files);
  AddNavigationDataPackage(files);
  AddCommunity(files);
  for (const Plan& plan : MsfsPlans()) {
    const bool route = plan.fileName.size() > 6 && plan.fileName.compare(plan.fileName.size() - 6, 6, ".route") == 0;
    files.push_back({MsfsPlanPath(plan), route ? RouteText(plan) : PlanText(plan)});
  }
}

}  // namespace korvalin::demo
