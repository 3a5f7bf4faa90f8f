/*
 * Builds, in memory, the files of a demo drive with several flight simulators on it: scenery BGL
 * files, scenery.cfg libraries and iFly flight plans. Tables of airports and plans are the single
 * source. Small helpers look an airport up by code, turn it into a BGL record, group records into
 * sections and have bglwriter::Write make the bytes. DriveC collects it all as path and byte
 * pairs, adding the FS9 files itself and then calling one Add function for each other simulator.
 * The plan text takes its first leg from the same airport tables, so moving an airport there also
 * changes the courses in the plans.
 */
#include "bglwriter/demo_airports.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "bglwriter/bgl_writer.h"
#include "bglwriter/demo_scenery.h"

namespace korvalin::demo {

// The FS9 table. It is built on the first call and lives until the program ends, so pointers that
// FindAirport returns stay valid. Codes are expected once each: a second entry with the same code
// would never be found.
const std::vector<Airport>& Airports() {
  static const std::vector<Airport> kAirports = {
      // Western Europe
      {"EHAM", 52.308056, 4.764167, -11, "Amsterdam Schiphol"},
      {"EHRD", 51.956944, 4.437222, -15, "Rotterdam The Hague"},
      {"EBBR", 50.901389, 4.484444, 184, "Brussels"},
      {"EGLL", 51.477500, -0.461389, 83, "London Heathrow"},
      {"EGKK", 51.148056, -0.190278, 202, "London Gatwick"},
      {"EIDW", 53.421389, -6.270000, 242, "Dublin"},
      {"LFPG", 49.009722, 2.547778, 392, "Paris Charles de Gaulle"},
      {"LFPO", 48.723333, 2.379444, 291, "Paris Orly"},
      {"EDDF", 50.033333, 8.570556, 364, "Frankfurt Main"},
      {"EDDM", 48.353889, 11.786111, 1487, "Munich"},
      {"LSZH", 47.464722, 8.549167, 1416, "Zurich"},
      {"LOWW", 48.110278, 16.569722, 600, "Vienna Schwechat"},
      {"EKCH", 55.618056, 12.656111, 17, "Copenhagen Kastrup"},
      {"ESSA", 59.651944, 17.918611, 137, "Stockholm Arlanda"},
      {"LEMD", 40.472222, -3.560833, 1998, "Madrid Barajas"},
      {"LIRF", 41.800278, 12.238889, 13, "Rome Fiumicino"},
      // Eastern North America
      {"KJFK", 40.639722, -73.778889, 13, "John F Kennedy Intl"},
      {"KLGA", 40.777222, -73.872500, 21, "LaGuardia"},
      {"KEWR", 40.692500, -74.168611, 18, "Newark Liberty Intl"},
      {"KBOS", 42.363056, -71.006389, 20, "General Edward Lawrence Logan Intl"},
      {"KIAD", 38.944444, -77.455833, 313, "Washington Dulles Intl"},
      {"KATL", 33.636667, -84.428056, 1026, "Hartsfield-Jackson Atlanta Intl"},
      {"KORD", 41.978611, -87.904722, 680, "Chicago O'Hare Intl"},
      {"CYYZ", 43.676667, -79.630556, 569, "Toronto Lester B Pearson Intl"},
      // Small New England airfields, whose codes hold digits
      {"2B2", 42.795361, -70.839417, 11, "Plum Island"},
      {"6B6", 42.460556, -71.517778, 268, "Minute Man Air Field"},
      // Western North America
      {"KLAX", 33.942500, -118.408056, 128, "Los Angeles Intl"},
      {"KSFO", 37.618889, -122.375000, 13, "San Francisco Intl"},
      {"KSEA", 47.449000, -122.309306, 433, "Seattle-Tacoma Intl"},
      {"KDEN", 39.861667, -104.673056, 5434, "Denver Intl"},
      {"CYVR", 49.193889, -123.184444, 14, "Vancouver Intl"},
      // Australia
      {"YSSY", -33.946111, 151.177222, 21, "Sydney Kingsford Smith"},
      {"YMML", -37.673333, 144.843333, 434, "Melbourne"},
      {"YBBN", -27.384167, 153.117500, 13, "Brisbane"},
      {"YPPH", -31.940278, 115.966944, 67, "Perth"},
      {"YSCB", -35.306944, 149.195000, 1886, "Canberra"},
      {"YPAD", -34.945000, 138.530556, 20, "Adelaide"},
      {"YWOL", -34.561111, 150.788611, 31, "Illawarra Regional"},
  };
  return kAirports;
}

// The escapes are Windows-1252 bytes, as in \xF8 for the o with a stroke. A hex escape runs on for
// as long as hex digits follow, so the literal for Copenhagen must be split after \xF8: the "be"
// of "benhavn" would otherwise become part of the number. Some codes are also in Airports() under
// another name, such as LSZH, so a lookup has to choose its table.
const std::vector<Airport>& FsxAirports() {
  static const std::vector<Airport> kAirports = {
      {"LSZH", 47.464722, 8.549167, 1416,
       "Z\xFC"
       "rich"},
      {"LSGG", 46.238611, 6.108889, 1411, "Gen\xE8ve Cointrin"},
      {"EDDM", 48.353889, 11.786111, 1487, "M\xFCnchen"},
      {"LOWW", 48.110278, 16.569722, 600, "Wien-Schwechat"},
      {"EKCH", 55.618056, 12.656111, 17,
       "K\xF8"
       "benhavn Kastrup"},
      // The FS9-format add-on
      {"LSZB", 46.913333, 7.499167, 1674, "Bern-Belp"},
  };
  return kAirports;
}

// A linear search for an exact, case-sensitive match, giving the first hit. The pointer goes into
// the vector passed in, so that vector must outlive it; a temporary would leave it dangling. Null
// means the code is not in this table, which PlanText uses to go on to the next one.
const Airport* FindIn(const std::vector<Airport>& airports, const std::string& code) {
  for (const Airport& a : airports)
    if (a.code == code) return &a;
  return nullptr;
}

// Searches the FS9 table alone. LSGG and LSZB, which only FsxAirports() holds, give null here.
const Airport* FindAirport(const std::string& code) { return FindIn(Airports(), code); }

namespace {

// Makes a record in the FS9 layout. It is returned by value, so DriveC can rename the one for EHAM
// without touching the table.
bglwriter::Airport Record(const Airport& a) { return bglwriter::MakeAirport(a.code, a.lat, a.lon, a.feet, a.name); }

// Keeps the order of `codes`, which becomes the order of the records in the file.
std::vector<bglwriter::Airport> Pick(const std::vector<std::string>& codes) {
  std::vector<bglwriter::Airport> records;
  for (const std::string& code : codes) {
    const Airport* a = FindAirport(code);
    // A typo here would silently drop an airport from the scenery.
    if (!a) throw std::logic_error("demo scenery names unknown airport " + code);
    records.push_back(Record(*a));
  }
  return records;
}

// An FSX airport as FSX's scenery compiler writes it, with the subrecords it holds before
// and after its name.
bglwriter::Airport FsxRecord(const std::string& code, std::vector<bglwriter::Subrecord> before,
                             std::vector<bglwriter::Subrecord> after) {
  // Looks in the FSX table and not with FindAirport, so LSZH gets its name with the umlaut here
  // and "Zurich" in the FS9 scenery.
  const Airport* a = FindIn(FsxAirports(), code);
  if (!a) throw std::logic_error("demo FSX scenery names unknown airport " + code);
  bglwriter::Airport record = bglwriter::MakeFsxAirport(a->code, a->lat, a->lon, a->feet, a->name);
  // The writer puts `before` ahead of the name and `after` behind it, so the choice of list
  // decides how many subrecords must be walked to reach the name.
  record.before = std::move(before);
  record.after = std::move(after);
  return record;
}

}  // namespace

// A section without airports or navigation records, whose single subsection is `bytes` bytes of
// data. It gives a file sections that an airport reader has to pass over.
bglwriter::Section Blob(uint32_t type, uint32_t bytes) {
  bglwriter::Section s;
  s.type = type;
  bglwriter::Subsection sub;
  sub.blobBytes = bytes;
  s.subsections.push_back(sub);
  return s;
}

// Each group becomes a subsection of its own, so two groups make one section with two subsections.
// The section keeps the default type, 3, for airports.
bglwriter::Section AirportSection(std::vector<std::vector<bglwriter::Airport>> groups) {
  bglwriter::Section s;
  // `groups` was taken by value, so its vectors can be moved out. The initialiser goes by
  // position: -1 asks for the real record count and 0 for no data bytes. A field added to
  // Subsection ahead of these would shift them.
  for (auto& g : groups) s.subsections.push_back({std::move(g), -1, 0});
  return s;
}

// Writes the sections in a fixed order: VORs, NDBs, waypoints. A list that is empty still yields
// its section, with one subsection that has no records.
bglwriter::File NavDataFile(std::vector<std::string> vors, std::vector<std::string> ndbs,
                            std::vector<std::string> waypoints) {
  bglwriter::File f;
  // The braces from the outside in are the section, its list of subsections, and one subsection
  // with no airports, the real record count, no data bytes and the records. The last -1 asks for
  // the real subsection count.
  f.sections.push_back({bglwriter::kVorSection, {{{}, -1, 0, std::move(vors)}}, -1});
  f.sections.push_back({bglwriter::kNdbSection, {{{}, -1, 0, std::move(ndbs)}}, -1});
  f.sections.push_back({bglwriter::kWaypointSection, {{{}, -1, 0, std::move(waypoints)}}, -1});
  return f;
}

// One blob section for each type, in the order given. Types such as 0x13 get plain data here and
// no navigation records; NavDataFile makes those.
std::string OtherDataFile(std::initializer_list<uint32_t> types) {
  bglwriter::File f;
  uint32_t bytes = 96;
  // The size grows before it is used, so three types get 136, 176 and 216 bytes and no two
  // sections of a file are the same size.
  for (uint32_t t : types) f.sections.push_back(Blob(t, bytes += 40));
  return bglwriter::Write(f);
}

// One entry of a scenery.cfg. `number` only names the entry, while `layer` sets its priority; the
// two may differ, as in SceneryCfg.
std::string SceneryArea(int number, const std::string& title, const std::string& local, int layer, bool active) {
  char header[32];
  // Pads to three digits, so 7 gives "[Area.007]". Even the longest int makes 18 characters, which
  // fits the buffer.
  std::snprintf(header, sizeof header, "[Area.%03d]", number);
  std::string text = std::string(header) + kCrLf;
  text += "Title=" + title + kCrLf;
  text += "Local=" + local + kCrLf;
  text += "Layer=" + std::to_string(layer) + kCrLf;
  text += std::string("Active=") + (active ? "TRUE" : "FALSE") + kCrLf;
  // The second line end leaves the blank line that separates this entry from the next.
  text += std::string("Required=FALSE") + kCrLf + kCrLf;
  return text;
}

namespace {

// Areas 1 to 6 have their own number as their layer, but 7, 8 and 9 have layers 9, 8 and 7. The
// order in the file is therefore not the order of priority, and a reader has to sort by layer.
std::string SceneryCfg() {
  std::string cfg = std::string("[General]") + kCrLf + "Title=FS9 World Scenery" + kCrLf +
                    "Description=FS9 Scenery Data" + kCrLf + "Clean_on_Exit=TRUE" + kCrLf + kCrLf;
  cfg += SceneryArea(1, "Default Terrain", "Scenery\\World", 1, true);
  cfg += SceneryArea(2, "Western Europe", "Scenery\\Eurw", 2, true);
  cfg += SceneryArea(3, "North America East", "Scenery\\Name", 3, true);
  cfg += SceneryArea(4, "North America West", "Scenery\\Namw", 4, true);
  cfg += SceneryArea(5, "Oceania", "Scenery\\Ocen", 5, true);
  cfg += SceneryArea(6, "Addon Scenery", "Addon Scenery", 6, true);
  // Switched off but on the top layer: were it read, its EHAM would beat every other.
  cfg += SceneryArea(7, "Amsterdam Schiphol 2002", "C:\\Addons\\Schiphol2002", 9, false);
  // The add-on whose EHAM must win: layer 8 beats layer 2, where the default scenery has its own.
  // The folder is absolute, and DriveC stores the files under the same path without the drive
  // letter, so the two must change together.
  cfg += SceneryArea(8, "Amsterdam Schiphol 2004", "C:\\Addons\\Schiphol2004", 8, true);
  // Left behind by an uninstaller: listed and active, but the folder is gone.
  cfg += SceneryArea(9, "Netherlands Photo Scenery", "C:\\Addons\\PhotoNL", 7, true);
  return cfg;
}

// Addon Scenery has the top layer here, so the SBG that AddFsx puts there outranks the one below
// Scenery\World.
std::string FsxSceneryCfg() {
  std::string cfg = std::string("[General]") + kCrLf + "Title=FS World" + kCrLf + "Description=FS Scenery Data" +
                    kCrLf + "Clean_on_Exit=TRUE" + kCrLf + kCrLf;
  cfg += SceneryArea(1, "Default Terrain", "Scenery\\World", 1, true);
  cfg += SceneryArea(2, "Western Europe", "Scenery\\0301", 2, true);
  cfg += SceneryArea(3, "Central and Northern Europe", "Scenery\\0302", 3, true);
  cfg += SceneryArea(4, "Addon Scenery", "Addon Scenery", 4, true);
  return cfg;
}

// The folder constants have no backslash at the end, so it is added here and `rest` must not begin
// with one.
std::string Fs9(const std::string& rest) { return std::string(kFs9Folder) + "\\" + rest; }
std::string Fsx(const std::string& rest) { return std::string(kFsxFolder) + "\\" + rest; }

double Radians(double deg) { return deg * 3.14159265358979323846 / 180.0; }

// The initial great-circle course from the first point to the second, clockwise from true north.
// atan2 gives -180 to 180, with westward courses negative: from 0, 0 to 0, -1 it gives -90.
// Callers that need a compass value pass the result through Normalized.
double TrueCourse(double lat1, double lon1, double lat2, double lon2) {
  // Only the sine and cosine of the longitude difference are used, so a leg across the 180th
  // meridian needs no special case.
  const double p1 = Radians(lat1), p2 = Radians(lat2), dl = Radians(lon2 - lon1);
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  return std::atan2(y, x) * 180.0 / 3.14159265358979323846;
}

double Normalized(double deg) {
  // fmod keeps the sign of its argument, hence the correction on the next line: -102.5 stays
  // -102.5 and becomes 257.5, while 372 becomes 12.
  deg = std::fmod(deg, 360.0);
  return deg < 0 ? deg + 360.0 : deg;
}

}  // namespace

// Each route leaves out the departure and destination airports. The VECTORS line has an empty name
// and 0, 0 for its position, which PlanText must not take for a real point.
const std::vector<Plan>& Plans() {
  static const std::vector<Plan> kPlans = {
      {"EHAMLFPG.fltplan",
       "737NG",
       "EHAM",
       "LFPG",
       "24",
       25000,
       {"45", "4.8", "54.2", "KLM1223", "LOPIK1V", "", "MOPAR5W", "", "ILS27R", "3000", "7000", "250/035"},
       2.0,
       {{"LOPIK1V", "LOPIK", 51.932500, 4.968333},
        {"UL980", "BUB", 50.904722, 4.538889},
        {"UL980", "CIV", 50.575556, 3.831111},
        {"UN873", "CMB", 50.226667, 3.153333},
        {"UN873", "MOPAR", 49.457778, 2.804444}}},
      {"KJFKKBOS.fltplan",
       "737NG",
       "KJFK",
       "KBOS",
       "31L",
       17000,
       {"30", "5.1", "51.0", "DAL2150", "KENNEDY5", "", "OOSHN5", "", "ILS4R", "18000", "18000", "310/025"},
       -13.5,
       {{"VECTORS", "", 0.0, 0.0},
        {"DIRECT", "MERIT", 41.381944, -73.137500},
        {"DIRECT", "HFD", 41.640833, -72.547222},
        {"DIRECT", "PUT", 41.956944, -71.844167}}},
      {"YSSYYMML.fltplan",
       "737NG",
       "YSSY",
       "YMML",
       "34L",
       37000,
       {"25", "4.2", "55.8", "QFA415", "WOL6", "", "BOANE2", "", "ILS16", "10000", "11000", "280/060"},
       12.5,
       {{"WOL6", "WOL", -34.558056, 150.791111},
        {"H65", "RAZZI", -35.350000, 149.583333},
        {"Q29", "LIZZI", -36.583333, 146.966667},
        {"Q29", "BOANE", -37.233333, 145.383333}}},
      {"EGLLKJFK.fltplan",
       "747-400",
       "EGLL",
       "KJFK",
       "27R",
       35000,
       {"80", "12.5", "245.0", "BAW117", "CPT3F", "", "PARCH3", "CCC", "ILS31R", "6000", "7000", "260/090"},
       -12.0,
       {{"CPT3F", "CPT", 51.490278, -1.219444},
        {"L9", "STU", 51.994722, -5.023889},
        {"DIRECT", "MALOT", 53.000000, -15.000000},
        {"DIRECT", "5320N", 53.000000, -20.000000},
        {"DIRECT", "5330N", 53.000000, -30.000000},
        {"DIRECT", "5240N", 52.000000, -40.000000},
        {"DIRECT", "5050N", 50.000000, -50.000000},
        {"DIRECT", "YQX", 48.918889, -54.568333},
        {"DIRECT", "YHZ", 44.880000, -63.510000},
        {"DIRECT", "ENE", 43.425556, -70.613611},
        {"DIRECT", "PVD", 41.724444, -71.429722},
        {"PARCH3", "CCC", 40.929722, -72.798889}}},
  };
  return kPlans;
}

// Writes 16 lines with one value each, four from the plan and twelve from `fmc`, then one line for
// each route entry. Empty `fmc` values still get their line, since the position of a line is what
// tells the values apart.
std::string PlanText(const Plan& plan) {
  std::string text;
  auto line = [&text](const std::string& value) { text += value + "," + kCrLf; };
  line(plan.departure);
  line(plan.destination);
  line(plan.runway);
  line(std::to_string(plan.cruiseFeet));
  for (const std::string& value : plan.fmc) line(value);
  // A plan does not say which simulator it belongs to, so the tables are tried in turn and the
  // first one with the departure decides. A code in several tables should have the same position
  // in each, as LSZH does in the first two.
  const Airport* dep = FindAirport(plan.departure);
  if (!dep) dep = FindIn(FsxAirports(), plan.departure);
  if (!dep) dep = FindIn(P3d5Airports(), plan.departure);
  if (!dep) dep = FindIn(MsfsAirports(), plan.departure);
  // A departure that no table holds starts the first leg at 0, 0; nothing is reported.
  double lat = dep ? dep->lat : 0, lon = dep ? dep->lon : 0;
  // `lat` and `lon` hold the last real point, so each course is the one flown from there to this
  // waypoint.
  for (const Waypoint& w : plan.route) {
    double course = 0;
    // An entry without a name gets course 0 and leaves the last point alone. In the KJFK plan, the
    // leg to MERIT is thus measured from the airport and not from the 0, 0 of the VECTORS line.
    if (!w.name.empty()) {
      // East variation is positive, so it is subtracted: with 12.5 east, a true course of -90
      // becomes -102.5 and is stored as 257.5. With -13.5, a true 50 becomes 63.5.
      course = Normalized(TrueCourse(lat, lon, w.lat, w.lon) - plan.variation);
      lat = w.lat;
      lon = w.lon;
    }
    // With coordinates in range, everything but the two names takes at most 48 characters, which
    // leaves 111 for airway and name together. snprintf would cut a longer line short.
    char buffer[160];
    // No comma stands between latitude and longitude; their widths of 10 and 11 keep them apart.
    // MERIT gives " 41.381944 -73.137500". A longitude such as -122.375000 fills all 11 places, so
    // a reader has to split by column and not at a space.
    std::snprintf(buffer, sizeof buffer, "%s,%d,%s,0,%10.6f%11.6f,0,0,%.5f,0,0,0,", w.airway.c_str(),
                  w.name.empty() ? 0 : 3, w.name.c_str(), w.lat, w.lon, course);
    text += std::string(buffer) + kCrLf;
  }
  return text;
}

// WW552, the last fix, is in no navigation section: AddFsx puts it inside the LOWW airport record
// as a terminal waypoint.
const std::vector<Plan>& FsxPlans() {
  static const std::vector<Plan> kPlans = {
      {"LSZHLOWW.fltplan",
       "737NG",
       "LSZH",
       "LOWW",
       "28",
       33000,
       {"40", "5.0", "56.1", "SWR1212", "", "", "", "", "ILS29", "5000", "10000", "270/025"},
       3.5,
       {{"DIRECT", "KPT", 47.747778, 10.351667},
        {"DIRECT", "SBG", 47.972222, 12.893611},
        {"DIRECT", "ROKIL", 48.050000, 13.550000},
        {"DIRECT", "DOSUN", 48.150000, 13.900000},
        {"DIRECT", "LIN", 48.233333, 14.180000},
        {"DIRECT", "LNZ", 48.213889, 14.225556},
        {"DIRECT", "WW552", 48.160000, 16.350000}}},
  };
  return kPlans;
}

// The product folder comes from the plan, the simulator from the function called, so a plan from
// FsxPlans() has to go through FsxPlanPath.
std::string PlanPath(const Plan& plan) {
  return Fs9("iFly\\" + plan.aircraft + "\\navdata\\FLTPLAN\\" + plan.fileName);
}

std::string FsxPlanPath(const Plan& plan) {
  return Fsx("iFly\\" + plan.aircraft + "\\navdata\\FLTPLAN\\" + plan.fileName);
}

namespace {

// The demo FSX: its own scenery library below its folder, its scenery.cfg below the
// common application data folder, and its iFly plans.
void AddFsx(std::vector<File>& files) {
  using bglwriter::Filler;
  using bglwriter::kFrequency;
  using bglwriter::kRunway;
  using bglwriter::kStart;
  // Empty: only the path of the program matters here, not its content.
  files.push_back({Fsx("fsx.exe"), ""});
  files.push_back({std::string(kCommonDataFolder) + "\\Microsoft\\FSX\\scenery.cfg", FsxSceneryCfg()});
  // The navigation data: the plan's VORs (KPT twice, the second far away; SBG where the
  // update in Addon Scenery moves it), an ILS, which is no fix, its NDB and waypoint, and
  // none of DOSUN, the plan's one fix the simulator does not know.
  files.push_back({Fsx("Scenery\\World\\scenery\\NVX0000.bgl"),
                   bglwriter::Write(NavDataFile({bglwriter::VorRecord("KPT", "ED", 47.747778, 10.351667, "KEMPTEN"),
                                                 bglwriter::VorRecord("KPT", "K6", 38.0, -97.0, "KEMPTON"),
                                                 bglwriter::VorRecord("SBG", "LO", 47.9700, 12.8900, "SALZBURG"),
                                                 bglwriter::VorRecord("ISZL", "LO", 47.79, 13.0, "ILS 33", 4),
                                                 bglwriter::VorRecord("LNZ", "LO", 48.213889, 14.225556, "LINZ")},
                                                {bglwriter::NdbRecord("LIN", "LO", 48.233333, 14.18, "LINZ")},
                                                {bglwriter::WaypointRecord("ROKIL", "LO", 48.05, 13.55)}))});
  files.push_back({Fsx("Addon Scenery\\scenery\\NVX_SBG.bgl"),
                   bglwriter::NavFile(bglwriter::kVorSection,
                                      {bglwriter::VorRecord("SBG", "LO", 47.972222, 12.893611, "SALZBURG")})});
  {
    bglwriter::File f;
    // The name sits in a different place in each record. In LSGG it comes first. In LSZH two
    // runways of 6 + 58 bytes precede it, so it begins 56 + 128 = 184 bytes into the record. In
    // EDDM it comes last, and that airport is in a second subsection.
    f.sections.push_back(
        AirportSection({{FsxRecord("LSZH", {Filler(kRunway, 58), Filler(kRunway, 58)}, {Filler(kStart, 14)}),
                         FsxRecord("LSGG", {}, {Filler(kRunway, 58), Filler(kFrequency, 20)})},
                        {FsxRecord("EDDM", {Filler(kRunway, 58), Filler(kStart, 14), Filler(kFrequency, 20)}, {})}}));
    files.push_back({Fsx("Scenery\\0301\\scenery\\APX47110.bgl"), bglwriter::Write(f)});
  }
  {
    bglwriter::File f;
    // Puts another section ahead of the airports, so a reader has to find them by section type and
    // not by position.
    f.sections.push_back(Blob(0x65, 256));
    f.sections.push_back(AirportSection(
        {{FsxRecord("LOWW", {},
                    {Filler(kRunway, 58), bglwriter::TerminalWaypoint("WW552", "LO", "LOWW", 48.16, 16.35)}),
          FsxRecord("EKCH", {Filler(kRunway, 58)}, {})}}));
    files.push_back({Fsx("Scenery\\0302\\scenery\\APX50130.bgl"), bglwriter::Write(f)});
  }
  // An FS9 add-on airport that its user installed into FSX: FS9's record layout.
  const Airport* bern = FindIn(FsxAirports(), "LSZB");
  // MakeAirport, not MakeFsxAirport, gives this record its FS9 layout; only the table and the
  // folder are FSX's.
  const auto record = bglwriter::MakeAirport(bern->code, bern->lat, bern->lon, bern->feet, bern->name);
  files.push_back({Fsx("Addon Scenery\\scenery\\AF2_LSZB.bgl"), bglwriter::AirportFile({record})});
  for (const Plan& plan : FsxPlans()) files.push_back({FsxPlanPath(plan), PlanText(plan)});
}

}  // namespace

// Paths have no drive letter. The folders must match what the scenery.cfg texts name, or an area
// will point to nothing.
std::vector<File> DriveC() {
  using bglwriter::AirportFile;
  std::vector<File> files;
  files.push_back({Fs9("fs9.exe"), ""});
  files.push_back({Fs9("fs2000.cfg"), ""});
  files.push_back({Fs9("scenery.cfg"), SceneryCfg()});

  files.push_back({Fs9("Scenery\\World\\scenery\\WORLD_NAV.bgl"), OtherDataFile({0x13, 0x17, 0x22})});

  // FS9's own Schiphol, under the name the default scenery gives it.
  bglwriter::Airport defaultEham = Record(*FindAirport("EHAM"));
  defaultEham.name = "Schiphol";
  std::vector<bglwriter::Airport> benelux = Pick({"EHRD", "EBBR", "EGLL", "EGKK", "EIDW", "LFPG", "LFPO"});
  // EHAM goes in front, as the first record of the file. It comes from its own copy because Pick
  // would give it the name in the table.
  benelux.insert(benelux.begin(), defaultEham);
  files.push_back({Fs9("Scenery\\Eurw\\scenery\\APX47100.bgl"), AirportFile(benelux)});
  {
    bglwriter::File f;
    f.sections.push_back(
        AirportSection({Pick({"EDDF", "EDDM", "LSZH", "LOWW"}), Pick({"EKCH", "ESSA", "LEMD", "LIRF"})}));
    // The extension is in capitals here and the name of apx38170.bgl is in lower case, so a reader
    // that compares case would miss airports.
    files.push_back({Fs9("Scenery\\Eurw\\scenery\\APX47110.BGL"), bglwriter::Write(f)});
  }
  files.push_back({Fs9("Scenery\\Eurw\\scenery\\OBX47100.bgl"), OtherDataFile({0x65})});

  files.push_back({Fs9("Scenery\\Name\\scenery\\apx38170.bgl"), AirportFile(Pick({"KJFK", "KLGA", "KEWR", "KBOS"}))});
  files.push_back({Fs9("Scenery\\Name\\scenery\\APX38180.bgl"), AirportFile(Pick({"KIAD", "KATL", "KORD", "CYYZ"}))});
  files.push_back(
      {Fs9("Scenery\\Namw\\scenery\\APX33160.bgl"), AirportFile(Pick({"KLAX", "KSFO", "KSEA", "KDEN", "CYVR"}))});
  files.push_back({Fs9("Scenery\\Ocen\\scenery\\APX62180.bgl"),
                   AirportFile(Pick({"YSSY", "YMML", "YBBN", "YPPH", "YSCB", "YPAD", "YWOL"}))});
  files.push_back({Fs9("Addon Scenery\\scenery\\ap_extra.BGL"), AirportFile(Pick({"2B2", "6B6"}))});

  {
    // The add-on's airport sits between object sections, as compiled add-ons do.
    bglwriter::Airport eham = Record(*FindAirport("EHAM"));
    eham.name = kAddOnEhamName;
    bglwriter::File f;
    // The 0x65 section before the airport and the 0x22 section after it hold plain data, so the
    // airport section is neither first nor last.
    f.sections.push_back(Blob(0x65, 512));
    f.sections.push_back(AirportSection({{eham}}));
    f.sections.push_back(Blob(0x22, 64));
    files.push_back({"Addons\\Schiphol2004\\Scenery\\AF2_EHAM.bgl", bglwriter::Write(f)});
    files.push_back({"Addons\\Schiphol2004\\readme.txt", "Amsterdam Schiphol 2004 for FS9.\r\n"});
  }
  // The position and elevation differ from the table as well as the name, so reading this inactive
  // area shows in more than the name.
  files.push_back({"Addons\\Schiphol2002\\scenery\\EHAM_2002.bgl",
                   AirportFile({bglwriter::MakeAirport("EHAM", 52.0, 4.3, 50, kInactiveEhamName)})});

  // The plans go through the same tables as the scenery, so their first legs start where the
  // scenery has the airport.
  for (const Plan& plan : Plans()) files.push_back({PlanPath(plan), PlanText(plan)});
  AddFsx(files);
  AddP3d5(files);
  AddMsfs2020(files);
  return files;
}

}  // namespace korvalin::demo
