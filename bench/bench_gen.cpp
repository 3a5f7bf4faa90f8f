// korvalin-bench-gen OUTDIR
// korvalin-bench-gen --library FILES DIR
//
// The second form writes only a scenery library of FILES BGL files into DIR, scaled from
// the first form's (areas, airport files and airports in proportion), with a manifest.txt
// of its counts: the build's growth curve runs over libraries of 1,000 to 100,000 files.
// With FILES = 10000 it is the same library as the first form's.
//
// Writes, under OUTDIR:
//   fs9/                   an FS9-scale scenery library: scenery.cfg with 300 areas
//                          (a few inactive), 10,000 BGL files, 24,000 airports in the
//                          active areas spread over a few hundred of them
//   p3d5/wineprefix/       a Prepar3D v5-scale library in a Wine prefix's drive C:, in
//                          Prepar3D v5's record layout: a default scenery of 130 areas
//                          and 49,100 BGL files, 24,000 airports in 300 of them, 110,000
//                          fixes (VOR, NDB, waypoints) in 300 more, scenery.cfg
//                          with a byte-order mark; 300 add-on packages of an add-on.xml
//                          and three BGL files each, found through add-ons.cfg (120, every
//                          12th switched off), in Documents (150) and below a discovery
//                          path (30)
//   p3d5/floor-list.txt    what the floor reads of that library, which it cannot find
//                          from scenery.cfg alone
//   msfs2020/wineprefix/   an MSFS 2020-scale packages folder where the Steam edition puts
//                          it, in the roaming application data of a Wine prefix's drive C:,
//                          named by the UserCfg.opt beside it, as bench.sh reads the p3d5
//                          library: through --wine-prefix and the prefix's application data
//                          folders. In MSFS 2020's record layout: 63 stock packages in
//                          Official/Steam with 39,800 BGL files that their layout.json files
//                          name in nested folders (fs-base 29,000 of them), 23,800 airports in
//                          306 of them, half of fs-base's and fs-base-genericairports' named
//                          through their en-US.locPak; 200 Community packages of a few files
//                          each, half of them airports, the first replacing a stock one; a
//                          Content.xml turning 8 of those off; fs-base-nav with 400,000
//                          fixes, read for them alone (its 3,000 airports are shells).
//                          Instruments, liveries and packages unpacked a folder too deep are
//                          there too, and a build reads none of them
//   msfs2020/floor-list.txt  what the floor reads of that library: the BGL files are those
//                          layout.json names, so the list names each one
//   convert/ROWS/          for ROWS = 24000, 240000 and 2400000: an airport table of that
//                          many rows (airpd_fs9.dat, written by the engine as a build
//                          writes it) and route.fltplan, a plan between the airports of
//                          its last two rows
//   manifest.txt           the counts and codes the benchmark script checks against, and
//                          the Prepar3D v5 and MSFS 2020 libraries' folders
//
// Everything comes from a fixed seed, so a re-run makes the same bytes; a file that
// already has the size it would get is left alone, which makes re-runs take seconds.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "airportdb/table/encode_icao.h"
#include "airportdb/table/table_file.h"
#include "bglwriter/bgl_writer.h"

namespace fs = std::filesystem;

namespace korvalin {
namespace {

constexpr int kAreas = 300;
constexpr int kFiles = 10000;
constexpr int kAirportFiles = 300;
constexpr int kAirports = 24000;
// A full FS9 library's table, ten and a hundred times that: a lookup must cost the same.
constexpr int kConvertRows[] = {24000, 240000, 2400000};

// splitmix64: the standard library's distributions may differ between library versions,
// and the bytes must stay the same for the size check to skip files.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
  double Normal() {
    const double u = 1.0 - Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * Uniform());
  }
  // Most sizes in a scenery library are small and a few are huge: log-normal.
  double LogNormal(double median, double sigma) { return median * std::exp(sigma * Normal()); }

 private:
  uint64_t state_;
};

struct Stats {
  int written = 0;
  int kept = 0;
  uint64_t bytes = 0;
};

bool HasSize(const fs::path& path, uint64_t size) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == size;
}

void Put(const fs::path& path, const std::string& bytes, Stats& stats) {
  stats.bytes += bytes.size();
  if (HasSize(path, bytes.size())) {
    ++stats.kept;
    return;
  }
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  ++stats.written;
}

// Splits `total` into `parts` shares by random weights, each at least `minimum`.
std::vector<int> Share(Rng& rng, int total, int parts, double sigma, int minimum) {
  std::vector<double> weights(static_cast<size_t>(parts));
  double sum = 0;
  for (double& w : weights) sum += (w = std::exp(sigma * rng.Normal()));
  std::vector<int> shares(static_cast<size_t>(parts));
  int given = 0;
  for (size_t i = 0; i < shares.size(); ++i) {
    shares[i] = std::max(minimum, static_cast<int>(std::lround(weights[i] / sum * total)));
    given += shares[i];
  }
  // The rounding error goes to the largest share, which can always absorb it.
  auto largest = std::max_element(shares.begin(), shares.end());
  *largest += total - given;
  return shares;
}

const char* const kPrefixes[] = {"",       "",     "",       "",       "Port ", "Fort ", "Lake ",  "Mount ", "San ",
                                 "Santa ", "New ", "North ", "South ", "East ", "West ", "Saint ", "Glen ",  "Cape "};
const char* const kRoots[] = {"Alder", "Brook", "Cedar", "Elm",  "Fair", "Green", "Hazel",  "Iron",  "Kings",
                              "Lin",   "Maple", "Oak",   "Pine", "Red",  "Rock",  "Silver", "Stone", "Wil",
                              "Ash",   "Bel",   "Car",   "Dun",  "Fal",  "Gran",  "Har",    "Kil",   "Mar",
                              "Nor",   "Ros",   "Tor",   "Val",  "Win",  "Abbe",  "Chel",   "Mira",  "Ostra"};
const char* const kSuffixes[] = {"ton",  "ville", "field",  "wood",  "ford", "burg", "mouth", "dale", "port",
                                 "view", "haven", "bridge", "stead", "ley",  "more", "wick",  "vale", "crest"};
const char* const kKinds[] = {"Intl",    "Regional", "Municipal", "County",        "Airfield", "Airpark",  "Field",
                              "Airport", "Memorial", "Executive", "Seaplane Base", "Heliport", "Air Base", "Airstrip"};

template <size_t N>
const char* Pick(Rng& rng, const char* const (&list)[N]) {
  return list[rng.Next() % N];
}

std::string Town(Rng& rng) { return std::string(Pick(rng, kRoots)) + Pick(rng, kSuffixes); }

std::string AirportName(Rng& rng) {
  std::string name = Pick(rng, kPrefixes) + Town(rng);
  if (rng.Uniform() < 0.2) {
    name += rng.Uniform() < 0.5 ? '-' : ' ';
    name += Town(rng);
  }
  name += ' ';
  return name.append(Pick(rng, kKinds));
}

const char kAlnum[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Codes as FS9 has them: mostly four letters, some three-character ones with digits
// such as small fields carry. Both come from bijections of the index, so none repeats.
std::string AirportCode(int index, uint32_t salt) {
  std::string code;
  if (index % 7 == 3) {
    uint32_t x = (static_cast<uint32_t>(index / 7) * 37u + salt) % 12960u;  // 10 * 36 * 36
    code += static_cast<char>('0' + x % 10);
    x /= 10;
    code += kAlnum[x % 36];
    code += kAlnum[x / 36];
  } else {
    uint32_t x = (static_cast<uint32_t>(index) * 7919u + salt) % 456976u;  // 26^4
    for (int i = 0; i < 4; ++i, x /= 26) code += static_cast<char>('A' + x % 26);
  }
  return code;
}

struct Place {
  double lat;
  double lon;
  double feet;
};

Place RandomPlace(Rng& rng) {
  Place p;
  p.lat = -55.0 + 125.0 * rng.Uniform();
  p.lon = -180.0 + 360.0 * rng.Uniform();
  p.feet = rng.Uniform() < 0.03 ? -60.0 * rng.Uniform() : std::min(14000.0, rng.LogNormal(400.0, 1.3));
  return p;
}

// Airport names that a package's localisation file gives: a share of its records name a
// key ("TT:AIRPORTK1.KSEA.name"), whose text the file holds.
struct LocNames {
  double share = 0.5;
  std::map<std::string, std::string> strings;
};

// With `names`, an MSFS 2020 record names a share of the airports by key.
bglwriter::Airport MakeAirport(Rng& rng, const std::string& code, const Place& p, bglwriter::Layout layout,
                               LocNames* names = nullptr) {
  const std::string name = AirportName(rng);
  // Runways, parking, frequencies and taxiways follow the name: from a strip's few dozen
  // bytes to a hub's tens of kilobytes.
  const auto extra = static_cast<uint32_t>(std::clamp(rng.LogNormal(600.0, 1.1), 40.0, 40000.0));
  if (layout == bglwriter::Layout::FS9) {
    bglwriter::Airport a = bglwriter::MakeAirport(code, p.lat, p.lon, p.feet, name);
    a.extraBytes = extra;
    return a;
  }
  if (layout == bglwriter::Layout::MSFS) {
    std::string written = name;
    if (names && rng.Uniform() < names->share) {
      // The key holds the airport's region, two characters, as the stock packages' keys do.
      std::string key = "AIRPORT";
      key += kAlnum[rng.Next() % 36];
      key += kAlnum[rng.Next() % 36];
      key += "." + code + ".name";
      names->strings[key] = name;
      written = "TT:" + key;
    }
    bglwriter::Airport a = bglwriter::MakeMsfsAirport(code, p.lat, p.lon, p.feet, written);
    a.after.push_back(bglwriter::Filler(bglwriter::kRunway, extra));
    return a;
  }
  // Prepar3D v5's records end with their subrecords, which a reader walks up to the name.
  bglwriter::Airport a = bglwriter::MakeP3dAirport(code, p.lat, p.lon, p.feet, name);
  a.after.push_back(bglwriter::Filler(bglwriter::kRunway, extra));
  return a;
}

const uint32_t kOtherTypes[] = {0x0E, 0x11, 0x13, 0x17, 0x1A, 0x20, 0x65, 0x66, 0x67, 0x68};

// `bytes` of non-airport data over a few sections of a few subsections each.
void AddOtherSections(Rng& rng, bglwriter::File& file, uint64_t bytes, int sections) {
  for (int s = 0; s < sections; ++s) {
    bglwriter::Section section;
    section.type = kOtherTypes[rng.Next() % std::size(kOtherTypes)];
    const int subs = rng.Range(1, 8);
    for (int k = 0; k < subs; ++k) {
      bglwriter::Subsection sub;
      sub.blobBytes = static_cast<uint32_t>(bytes / static_cast<uint64_t>(sections * subs));
      section.subsections.push_back(sub);
    }
    file.sections.push_back(section);
  }
}

// A file of `airports` airports, whose codes `code` gives one after the other.
std::string AirportFile(Rng& rng, int airports, const std::function<std::string()>& code, bglwriter::Layout layout,
                        LocNames* names = nullptr) {
  bglwriter::File file;
  bglwriter::Section section;
  // FS9 groups airports by map cell, a subsection each.
  for (int done = 0; done < airports;) {
    const int n = std::min(airports - done, rng.Range(1, 40));
    bglwriter::Subsection sub;
    for (int i = 0; i < n; ++i) {
      // The code first: it may draw from `rng` too, and the order must not depend on the compiler.
      const std::string next = code();
      sub.airports.push_back(MakeAirport(rng, next, RandomPlace(rng), layout, names));
    }
    section.subsections.push_back(std::move(sub));
    done += n;
  }
  // Navaids and boundaries usually share the file with the airports.
  const int others = rng.Range(0, 2);
  if (others > 0) AddOtherSections(rng, file, static_cast<uint64_t>(rng.LogNormal(20000.0, 1.0)), others);
  file.sections.insert(file.sections.begin() + rng.Range(0, others), section);
  return bglwriter::Write(file);
}

// An ident of two to five letters and digits, as fixes have them.
std::string FixIdent(Rng& rng) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string ident;
  for (int n = rng.Range(2, 5); n > 0; --n) ident += kChars[rng.Next() % (ident.empty() ? 26 : 36)];
  return ident;
}

// A file of navigation data with `fixes` fixes in the proportions of the simulators' stock
// data: about 4 VORs and 5 NDBs to every 100 waypoints, a few of them on airways.
std::string NavFile(Rng& rng, int fixes) {
  static const char* const kRegions[] = {"ED", "LF", "EG", "K1", "K2", "K6", "LO", "LS", "EN", "Y", "C"};
  std::vector<std::string> vors, ndbs, waypoints;
  for (int i = 0; i < fixes; ++i) {
    const Place p = RandomPlace(rng);
    const std::string ident = FixIdent(rng), region = Pick(rng, kRegions);
    const double kind = rng.Uniform();
    if (kind < 0.037)
      vors.push_back(bglwriter::VorRecord(ident, region, p.lat, p.lon, Town(rng)));
    else if (kind < 0.083)
      ndbs.push_back(bglwriter::NdbRecord(ident, region, p.lat, p.lon, Town(rng)));
    else
      waypoints.push_back(bglwriter::WaypointRecord(ident, region, p.lat, p.lon, "", 1,
                                                    static_cast<uint8_t>(rng.Uniform() < 0.3 ? rng.Range(1, 3) : 0)));
  }
  bglwriter::File file;
  file.sections.push_back({bglwriter::kVorSection, {{{}, -1, 0, vors}}, -1});
  file.sections.push_back({bglwriter::kNdbSection, {{{}, -1, 0, ndbs}}, -1});
  file.sections.push_back({bglwriter::kWaypointSection, {{{}, -1, 0, waypoints}}, -1});
  return bglwriter::Write(file);
}

// Sizes of the files without airports: a log-normal's median and spread.
struct OtherSizes {
  double median = 40000.0;
  double sigma = 1.6;
};

std::string OtherFile(Rng& rng, const OtherSizes& sizes = {}) {
  bglwriter::File file;
  const double size = std::clamp(rng.LogNormal(sizes.median, sizes.sigma), 2048.0, 4.0 * 1024 * 1024);
  AddOtherSections(rng, file, static_cast<uint64_t>(size), rng.Range(1, 6));
  return bglwriter::Write(file);
}

const char* const kOtherNames[] = {"OBX", "CVX", "LC", "HP", "TX", "WX", "lod", "obj"};

std::string ThreeDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

struct FileSlot {
  int area;
  int index;
  int airports = 0;
};

struct Library {
  int activeFiles = 0;
  int activeAirports = 0;
};

// The library's counts, and what its files are like: FS9's records and file sizes by default.
struct LibraryShape {
  int files = 0, areas = 0, airportFiles = 0, airports = 0;
  bglwriter::Layout layout = bglwriter::Layout::FS9;
  OtherSizes otherSizes{};
  uint32_t codeSalt = 1234u;
  // Files of navigation data among those without airports, and the fixes they hold.
  int navFiles = 0;
  int fixes = 0;
  const char* cfgHead =
      "[General]\r\nTitle=FS9 World Scenery\r\nDescription=FS9 Scenery Data\r\nClean_on_Exit=TRUE\r\n\r\n";
};
// The counts for `files` BGL files, in the proportions of the 10,000-file library.
LibraryShape ShapeFor(int files) {
  auto scaled = [&](int n) { return std::max(1, static_cast<int>(static_cast<int64_t>(n) * files / kFiles)); };
  return {
      .files = files, .areas = scaled(kAreas), .airportFiles = scaled(kAirportFiles), .airports = scaled(kAirports)};
}

// The scenery areas below `root`, listed in the scenery.cfg at `cfgPath`.
Library MakeLibrary(const fs::path& root, const fs::path& cfgPath, Stats& stats,
                    const LibraryShape& shape = ShapeFor(kFiles)) {
  Rng rng(20240917);
  auto inactive = [](int area) { return area % 50 == 0; };
  const int areas = shape.areas;

  const std::vector<int> perArea = Share(rng, shape.files, areas, 1.2, 1);
  std::vector<FileSlot> slots;
  std::vector<size_t> activeSlots, inactiveSlots;
  for (int a = 0; a < areas; ++a) {
    for (int k = 0; k < perArea[static_cast<size_t>(a)]; ++k) {
      (inactive(a + 1) ? inactiveSlots : activeSlots).push_back(slots.size());
      slots.push_back({a + 1, k});
    }
  }
  for (size_t i = activeSlots.size(); i > 1; --i) std::swap(activeSlots[i - 1], activeSlots[rng.Next() % i]);
  const std::vector<int> airports = Share(rng, shape.airports, shape.airportFiles, 1.0, 1);
  for (size_t i = 0; i < airports.size(); ++i) slots[activeSlots[i]].airports = airports[i];
  // A disabled add-on with airports of its own: a build that ignores Active=FALSE counts them.
  for (size_t i = 0; i < inactiveSlots.size(); i += 7) slots[inactiveSlots[i]].airports = rng.Range(20, 200);

  Library lib;
  int nextCode = 0;
  int navLeft = shape.navFiles;
  for (const FileSlot& slot : slots) {
    const fs::path folder = root / "Scenery" / ("Area" + ThreeDigits(slot.area)) / "scenery";
    std::string name, bytes;
    if (slot.airports > 0) {
      name = "APX" + ThreeDigits(slot.area) + ThreeDigits(slot.index) + ".BGL";
      bytes = AirportFile(
          rng, slot.airports, [&] { return AirportCode(nextCode++, shape.codeSalt); }, shape.layout);
    } else if (navLeft > 0 && !inactive(slot.area)) {
      name = "NVX" + ThreeDigits(slot.area) + ThreeDigits(slot.index) + ".BGL";
      bytes = NavFile(rng, shape.fixes / shape.navFiles);
      --navLeft;
    } else {
      name = std::string(Pick(rng, kOtherNames)) + ThreeDigits(slot.area) + ThreeDigits(slot.index) +
             (rng.Uniform() < 0.8 ? ".BGL" : ".bgl");
      bytes = OtherFile(rng, shape.otherSizes);
    }
    Put(folder / name, bytes, stats);
    if (!inactive(slot.area)) {
      ++lib.activeFiles;
      lib.activeAirports += slot.airports;
    }
  }

  std::string cfg = shape.cfgHead;
  for (int a = 1; a <= areas; ++a) {
    cfg += "[Area." + ThreeDigits(a) + "]\r\n";
    cfg += "Title=" + Town(rng) + " Scenery\r\n";
    cfg += "Texture_ID=" + std::to_string(a) + "\r\n";
    cfg += "Remote=\r\n";
    cfg += "Local=Scenery\\Area" + ThreeDigits(a) + "\r\n";
    cfg += std::string("Active=") + (inactive(a) ? "FALSE" : "TRUE") + "\r\n";
    cfg += "Required=FALSE\r\n";
    cfg += "Layer=" + std::to_string(a) + "\r\n\r\n";
  }
  Put(cfgPath, cfg, stats);
  return lib;
}

// The Prepar3D v5 library: a default scenery of tens of thousands of files, a few hundred
// of them with airports, and add-on packages of a few files each, found in the three ways
// Prepar3D v5 finds them. It lies in a Wine prefix's drive C:, as add-ons.cfg names its
// packages by drive path.
constexpr int kP3dFiles = 50000;  // the packages' files included
constexpr int kP3dAreas = 130;
constexpr int kP3dAirportFiles = 300;
constexpr int kP3dAirports = 24000;
constexpr int kListedPackages = 120;  // named in add-ons.cfg, every 12th switched off
constexpr int kDocumentsPackages = 150;
constexpr int kDiscoveredPackages = 30;  // below the discovery path that add-ons.cfg names
constexpr int kPackageFiles = 3;         // one with airports, two with other data
constexpr uint32_t kPackageSalt = 8765u;

// The library's folders, relative to the generator's output folder.
struct P3dFolders {
  fs::path library = "p3d5";
  fs::path prefix = library / "wineprefix";
  fs::path driveC = prefix / "drive_c";
  fs::path root = driveC / "Program Files" / "Lockheed Martin" / "Prepar3D v5";
  fs::path commonData = driveC / "ProgramData";
  fs::path config = commonData / "Lockheed Martin" / "Prepar3D v5";
  fs::path documents = driveC / "users" / "pilot" / "Documents";
  fs::path localAppData = driveC / "users" / "pilot" / "AppData" / "Local";
  fs::path appData = driveC / "users" / "pilot" / "AppData" / "Roaming";
  fs::path listed = driveC / "Addons" / "Listed";
  fs::path discovered = driveC / "Addons" / "Discovered";
  fs::path floorList = library / "floor-list.txt";
};

struct P3dLibrary {
  Library library;
  int packages = 0;  // active
};

LibraryShape P3dShape() {
  const int defaultFiles = kP3dFiles - (kListedPackages + kDocumentsPackages + kDiscoveredPackages) * kPackageFiles;
  return {.files = defaultFiles,
          .areas = kP3dAreas,
          .airportFiles = kP3dAirportFiles,
          .airports = kP3dAirports,
          .layout = bglwriter::Layout::P3D5,
          .otherSizes = {8000.0, 1.2},
          .codeSalt = 5678u,
          // The stock data of FSX and Prepar3D: over 100,000 waypoints, about 4,000 VORs and
          // 5,000 NDBs.
          .navFiles = 300,
          .fixes = 110000,
          .cfgHead =
              "\xEF\xBB\xBF[General]\r\nTitle=Prepar3D World\r\nDescription=Prepar3D Scenery Data\r\n"
              "Clean_on_Exit=TRUE\r\n\r\n"};
}

std::string AddOnXml(const std::string& name, int layer) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
         "<SimBase.Document Type=\"AddOnXml\" version=\"4,0\" id=\"add-on\">\r\n"
         "  <AddOn.Name>" +
         name + "</AddOn.Name>\r\n  <AddOn.Description>" + name +
         " for Prepar3D v5</AddOn.Description>\r\n"
         "  <AddOn.Component>\r\n    <Category>Scenery</Category>\r\n    <Path>Scenery</Path>\r\n    <Name>" +
         name + "</Name>\r\n    <Layer>" + std::to_string(layer) +
         "</Layer>\r\n  </AddOn.Component>\r\n"
         "  <AddOn.Component>\r\n    <Category>Texture</Category>\r\n    <Path>Texture</Path>\r\n"
         "  </AddOn.Component>\r\n</SimBase.Document>\r\n";
}

// A package's airports: the first one replaces an airport of the default scenery, as most
// airport add-ons do, the others are new.
std::string PackageAirportFile(Rng& rng, int airports, int& nextCode) {
  std::vector<bglwriter::Airport> records;
  records.push_back(MakeAirport(rng, AirportCode(rng.Range(0, kP3dAirports - 1), P3dShape().codeSalt), RandomPlace(rng),
                                bglwriter::Layout::P3D5));
  for (int i = 1; i < airports; ++i)
    records.push_back(
        MakeAirport(rng, AirportCode(nextCode++, kPackageSalt), RandomPlace(rng), bglwriter::Layout::P3D5));
  bglwriter::File file;
  file.sections.push_back({3, {{records, -1, 0}}, -1});
  return bglwriter::Write(file);
}

// The package in `folder`: add-on.xml with its scenery component on `layer`, and the
// component's files. Returns its airports.
int MakePackage(Rng& rng, const fs::path& folder, int layer, int& nextCode, Stats& stats) {
  const std::string name = Town(rng) + " Airport";
  Put(folder / "add-on.xml", AddOnXml(name, layer), stats);
  // The component names the folder of its files, which Prepar3D reads as it is for a
  // folder called scenery.
  const fs::path scenery = folder / "Scenery";
  const int airports = rng.Range(1, 4);
  Put(scenery / ("AP_" + ThreeDigits(layer % 1000) + ".bgl"), PackageAirportFile(rng, airports, nextCode), stats);
  Put(scenery / ("OBJ_" + ThreeDigits(layer % 1000) + ".bgl"), OtherFile(rng, P3dShape().otherSizes), stats);
  Put(scenery / ("CVX_" + ThreeDigits(layer % 1000) + ".bgl"), OtherFile(rng, P3dShape().otherSizes), stats);
  return airports;
}

// A line of the floor's list: what to do, and a path or two relative to the list's folder
// `library`.
std::string FloorLine(const char* what, const fs::path& path, const fs::path& library, const fs::path& second = {}) {
  std::string line = std::string(what) + "\t" + path.lexically_relative(library).generic_string();
  if (!second.empty()) line += "\t" + second.lexically_relative(library).generic_string();
  return line + "\n";
}

std::string AddOnsCfgEntry(const char* section, int n, const std::string& path, const std::string& title, bool active) {
  return "[" + std::string(section) + "." + std::to_string(n) + "]\r\nPATH=" + path + "\r\nTITLE=" + title +
         "\r\nACTIVE=" + (active ? "true" : "false") + "\r\nREQUIRED=false\r\n\r\n";
}

// The packages, add-ons.cfg, and the floor's lines for what a build reads of them.
int MakePackages(const P3dFolders& at, const fs::path& out, Stats& stats, Library& lib, std::string& floor) {
  Rng rng(20250311);
  int nextCode = 0, layer = kP3dAreas, active = 0;
  auto add = [&](const fs::path& folder, bool on) {
    const int airports = MakePackage(rng, out / folder, ++layer, nextCode, stats);
    if (!on) return;
    ++active;
    lib.activeFiles += kPackageFiles;
    lib.activeAirports += airports;
    floor += FloorLine("read", folder / "add-on.xml", at.library) + FloorLine("area", folder / "Scenery", at.library);
  };
  std::string cfg = AddOnsCfgEntry("DiscoveryPath", 0, "C:\\Addons\\Discovered", "Discovered add-ons", true);
  for (int i = 0; i < kListedPackages; ++i) {
    const std::string name = "Pkg" + ThreeDigits(i);
    cfg += AddOnsCfgEntry("Package", i, "C:\\Addons\\Listed\\" + name, name, i % 12 != 11);
    add(at.listed / name, i % 12 != 11);
  }
  for (int i = 0; i < kDocumentsPackages; ++i)
    add(at.documents / "Prepar3D v5 Add-ons" / ("Pkg" + ThreeDigits(i)), true);
  for (int i = 0; i < kDiscoveredPackages; ++i) add(at.discovered / ("Pkg" + ThreeDigits(i)), true);
  Put(out / at.config / "add-ons.cfg", cfg, stats);
  floor += FloorLine("read", at.config / "add-ons.cfg", at.library) +
           FloorLine("list", at.documents / "Prepar3D v5 Add-ons", at.library) +
           FloorLine("list", at.discovered, at.library);
  return active;
}

// What Wine and the engine need to take the folder `prefix` for a prefix: drive C: reached
// through dosdevices, and the user's folders.
void MakePrefix(const fs::path& prefix, std::initializer_list<fs::path> userFolders, const fs::path& out) {
  fs::create_directories(out / prefix / "dosdevices");
  if (!fs::exists(fs::symlink_status(out / prefix / "dosdevices" / "c:")))
    fs::create_directory_symlink("../drive_c", out / prefix / "dosdevices" / "c:");
  for (const fs::path& folder : userFolders) fs::create_directories(out / folder);
}

P3dLibrary MakeP3dLibrary(const fs::path& out, Stats& stats) {
  const P3dFolders at;
  MakePrefix(at.prefix, {at.documents, at.localAppData, at.appData}, out);
  P3dLibrary p3d{MakeLibrary(out / at.root, out / at.config / "scenery.cfg", stats, P3dShape())};
  // The floor reads the default areas as scenery.cfg names them below the root, then the packages.
  std::string floor = FloorLine("scenery", at.config / "scenery.cfg", at.library, at.root);
  p3d.packages = MakePackages(at, out, stats, p3d.library, floor);
  Put(out / at.floorList, floor, stats);
  return p3d;
}

// The manifest's lines of a library of packages, each key starting with `lib` ("p3d5"): its
// counts, and its folders relative to the output folder.
std::string PackagesManifest(const std::string& lib, const Library& library, int packages, uint64_t bytes,
                             std::initializer_list<std::pair<const char*, const fs::path*>> folders) {
  std::string m = lib + "_files=" + std::to_string(library.activeFiles) + "\n";
  m += lib + "_airports=" + std::to_string(library.activeAirports) + "\n";
  m += lib + "_packages=" + std::to_string(packages) + "\n";
  m += lib + "_bytes=" + std::to_string(bytes) + "\n";
  for (const auto& [key, folder] : folders) m += lib + "_" + key + "=" + folder->generic_string() + "\n";
  return m;
}

std::string P3dManifest(const P3dLibrary& p3d, uint64_t bytes) {
  const P3dFolders at;
  return PackagesManifest("p3d5", p3d.library, p3d.packages, bytes,
                          {{"prefix", &at.prefix},
                           {"root", &at.root},
                           {"common_data", &at.commonData},
                           {"documents", &at.documents},
                           {"local_app_data", &at.localAppData},
                           {"app_data", &at.appData},
                           {"floor_list", &at.floorList}});
}

// The Microsoft Flight Simulator 2020 library: a packages folder as the Steam edition
// installs it, named by the UserCfg.opt in the roaming application data folder of a Wine
// prefix's drive C:, as a pilot running the simulator under Wine or Proton has it; a build
// finds it through --wine-prefix and the prefix's application data folders. Its Official
// folder holds the stock packages, tens of thousands of BGL files that their layout.json
// files name in nested folders; its Community folder the pilot's add-ons, a few files each.
constexpr uint32_t kMsfsSalt = 2468u;           // the stock airports' codes
constexpr uint32_t kMsfsCommunitySalt = 1357u;  // the add-ons' new airports' codes
constexpr int kBaseAirports = 17000;            // fs-base's
constexpr int kGenericAirports = 5000;          // fs-base-genericairports'
constexpr int kStockAirports = kBaseAirports + kGenericAirports;
constexpr int kCommunityPackages = 200;
// fs-base's names file holds every text of the simulator, the airports' a small part of it.
constexpr int kLocPakOtherStrings = 120000;
const OtherSizes kMsfsOtherSizes{8000.0, 1.2};   // as Prepar3D v5's
const OtherSizes kCommunitySizes{30000.0, 1.4};  // an add-on's object placements are larger

// The library's folders, relative to the generator's output folder.
struct MsfsPaths {
  fs::path library = "msfs2020";
  fs::path prefix = library / "wineprefix";
  fs::path user = prefix / "drive_c" / "users" / "pilot";
  fs::path localAppData = user / "AppData" / "Local";
  fs::path appData = user / "AppData" / "Roaming";
  fs::path userCfgFolder = appData / "Microsoft Flight Simulator";  // the Steam edition's
  fs::path packages = userCfgFolder / "Packages";                   // that edition's default
  fs::path official = packages / "Official" / "Steam";
  fs::path community = packages / "Community";
  fs::path floorList = library / "floor-list.txt";
};
// The packages folder as UserCfg.opt names it.
const char kPackagesDrivePath[] = "C:\\users\\pilot\\AppData\\Roaming\\Microsoft Flight Simulator\\Packages";

// What a package holds: `files` BGL files spread over `cells` folders below `scenery`,
// `airports` airports in `airportFiles` of them; entries of other files (textures, models)
// that its layout.json lists but that are not written, as no build opens them; and with
// `names`, the airport names file en-US.locPak, with `otherStrings` texts beside them.
struct MsfsPackageShape {
  std::string name;
  const char* contentType = "CORE";
  int files = 0;
  int airportFiles = 0;
  int airports = 0;
  int cells = 1;
  std::string scenery = "scenery";
  OtherSizes sizes = kMsfsOtherSizes;
  LocNames* names = nullptr;
  int otherStrings = 0;
  std::string creator = "Microsoft";
  int fixes = 0;  // over the files without airports
};

struct PackageMade {
  std::string name;
  std::string contentType;
  fs::path folder;  // relative to the output folder
  int airports = 0;
  std::vector<fs::path> bglFiles;  // relative to the output folder, in layout.json's order
  bool nested = false;             // one folder too deep, where no build looks
  bool disabled = false;           // turned off in Content.xml
};

// Whether a build reads the package's manifest.json, and whether it takes the package and
// reads its layout.json and BGL files.
bool ManifestRead(const PackageMade& p) { return !p.nested && !p.disabled; }
// fs-base-nav is read for its fixes alone: its airports are shells.
bool AirportsRead(const PackageMade& p) { return p.name != "fs-base-nav"; }
bool Taken(const PackageMade& p) {
  return ManifestRead(p) && p.contentType != "INSTRUMENTS" && p.contentType != "LIVERY";
}

std::string Digits(int n, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, n);
  return buf;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// `name`, or with a number after it when a package of that name exists.
std::string Unique(std::set<std::string>& taken, const std::string& name) {
  std::string unique = name;
  for (int n = 2; !taken.insert(unique).second; ++n) unique = name + "-" + std::to_string(n);
  return unique;
}

struct LayoutEntry {
  std::string path;
  uint64_t size;
  uint64_t date;  // a FILETIME, as the simulator's packaging tool writes it
};

std::string LayoutJson(const std::vector<LayoutEntry>& entries) {
  std::string json = "{\n  \"content\": [";
  for (const LayoutEntry& e : entries)
    json += std::string(&e == entries.data() ? "" : ",") + "\n    {\n      \"path\": \"" + e.path +
            "\",\n      \"size\": " + std::to_string(e.size) + ",\n      \"date\": " + std::to_string(e.date) +
            "\n    }";
  return json + "\n  ]\n}";
}

std::string ManifestJson(const MsfsPackageShape& shape, uint64_t bytes) {
  char size[24];
  std::snprintf(size, sizeof size, "%020llu", static_cast<unsigned long long>(bytes));
  return "{\n  \"dependencies\": [],\n  \"content_type\": \"" + std::string(shape.contentType) +
         "\",\n  \"title\": \"" + shape.name + "\",\n  \"manufacturer\": \"\",\n  \"creator\": \"" + shape.creator +
         "\",\n  \"package_version\": \"1.2.3\",\n  \"minimum_game_version\": \"1.36.2\",\n"
         "  \"release_notes\": {\n    \"neutral\": {\n      \"LastUpdate\": \"\",\n      \"OlderHistory\": \"\"\n"
         "    }\n  },\n  \"total_package_size\": \"" +
         size + "\"\n}";
}

const char* const kTextGroups[] = {"ATCCOM", "CHECKLIST", "INPUT", "MENU", "MISSION", "POI", "TOOLTIP", "WEATHER"};

// A localisation file: the airport names keyed, and `otherStrings` texts of the rest of
// the simulator, all in one Strings object sorted by key.
std::string LocPak(Rng& rng, const LocNames& names, int otherStrings) {
  std::map<std::string, std::string> strings = names.strings;
  for (int i = 0; i < otherStrings; ++i) {
    // A statement per draw from `rng`: the order of the operands of + is the compiler's.
    std::string text = Town(rng);
    for (int words = rng.Range(2, 14); words > 0; --words) text.append(1, ' ').append(Lower(Town(rng)));
    std::string key = std::string(Pick(rng, kTextGroups)) + ".";
    key += Town(rng) + "_" + std::to_string(i) + ".text";
    strings[key] = text;
  }
  std::string json = "{\n    \"LocalisationPackage\": {\n        \"Language\": \"en-US\",\n        \"Strings\": {";
  bool first = true;
  for (const auto& [key, text] : strings) {
    json += std::string(first ? "" : ",") + "\n            \"" + key + "\": \"" + text + "\"";
    first = false;
  }
  return json + "\n        }\n    }\n}\n";
}

// Entries that layout.json lists below `folder` and that are not written.
void ListedOnly(Rng& rng, std::vector<LayoutEntry>& entries, const std::string& folder, int count) {
  for (int i = 0; i < count; ++i) {
    const uint64_t size = static_cast<uint64_t>(rng.LogNormal(300000.0, 1.0));
    entries.push_back({folder + "/texture/" + Lower(Town(rng)) + Digits(i, 3) + ".dds", size,
                       132000000000000000ull + rng.Next() % 5000000000000000ull});
  }
}

// The package in `folder` (below `out`): its BGL files, whose airports' codes `code` gives,
// its names file, layout.json and manifest.json.
PackageMade MakeMsfsPackage(Rng& rng, const fs::path& out, const fs::path& folder, const MsfsPackageShape& shape,
                            const std::function<std::string()>& code, Stats& stats) {
  PackageMade package{shape.name, shape.contentType, folder, 0, {}, false, false};
  std::vector<LayoutEntry> entries;
  uint64_t bytes = 0;
  auto put = [&](const std::string& path, const std::string& content) {
    Put(out / folder / path, content, stats);
    bytes += content.size();
    entries.push_back({path, content.size(), 132000000000000000ull + rng.Next() % 5000000000000000ull});
  };
  if (shape.files > 0) {
    const std::vector<int> perCell = Share(rng, shape.files, shape.cells, 1.0, 1);
    std::vector<int> order(static_cast<size_t>(shape.files)), airports(order.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[rng.Next() % i]);
    if (shape.airportFiles > 0) {
      const std::vector<int> shares = Share(rng, shape.airports, shape.airportFiles, 1.0, 1);
      for (size_t i = 0; i < shares.size(); ++i) airports[static_cast<size_t>(order[i])] = shares[i];
    }
    int file = 0;
    for (int c = 0; c < shape.cells; ++c) {
      // Cells named as the stock packages' are: a row and a column of the world, two digits each.
      const std::string cell =
          shape.cells == 1 ? shape.scenery : shape.scenery + "/" + Digits(c / 24, 2) + Digits(c % 24, 2);
      for (int k = 0; k < perCell[static_cast<size_t>(c)]; ++k, ++file) {
        const int n = airports[static_cast<size_t>(file)];
        if (n > 0) {
          put(cell + "/APX" + Digits(file, 5) + ".bgl",
              AirportFile(rng, n, code, bglwriter::Layout::MSFS, shape.names));
          package.airports += n;
        } else if (shape.fixes > 0) {
          put(cell + "/NAX" + Digits(file, 5) + ".bgl",
              NavFile(rng, shape.fixes / std::max(1, shape.files - shape.airportFiles)));
        } else {
          const std::string name = cell + "/" + Pick(rng, kOtherNames) + Digits(file, 5) + ".bgl";
          put(name, OtherFile(rng, shape.sizes));
        }
      }
      ListedOnly(rng, entries, cell, rng.Range(0, 3));
    }
  } else {
    ListedOnly(rng, entries, "SimObjects/Airplanes/" + shape.name, rng.Range(8, 40));
  }
  if (shape.names) put("en-US.locPak", LocPak(rng, *shape.names, shape.otherStrings));
  std::sort(entries.begin(), entries.end(), [](const LayoutEntry& a, const LayoutEntry& b) { return a.path < b.path; });
  for (const LayoutEntry& e : entries)
    if (e.path.size() > 4 && e.path.compare(e.path.size() - 4, 4, ".bgl") == 0)
      package.bglFiles.push_back(folder / e.path);
  Put(out / folder / "layout.json", LayoutJson(entries), stats);
  Put(out / folder / "manifest.json", ManifestJson(shape, bytes), stats);
  return package;
}

// The stock packages: fs-base and fs-base-genericairports with most airports and files,
// fs-base-nav, which a build passes over, world updates and handcrafted airports that
// replace stock airports, landmarks without airports, and aircraft and instruments without
// BGL files.
std::vector<PackageMade> MakeOfficial(const MsfsPaths& at, const fs::path& out, Stats& stats) {
  Rng rng(20250612);
  int nextCode = 0;
  const std::function<std::string()> stock = [&] { return AirportCode(nextCode++, kMsfsSalt); };
  // An airport of fs-base or fs-base-genericairports, which a later package replaces.
  const std::function<std::string()> replaced = [&] {
    return AirportCode(rng.Range(0, kStockAirports - 1), kMsfsSalt);
  };
  LocNames baseNames, genericNames;
  std::set<std::string> taken;
  std::vector<PackageMade> packages;
  auto add = [&](MsfsPackageShape shape, const std::function<std::string()>& code) {
    shape.name = Unique(taken, shape.name);
    packages.push_back(MakeMsfsPackage(rng, out, at.official / shape.name, shape, code, stats));
  };
  add({.name = "fs-base",
       .files = 29000,
       .airportFiles = 180,
       .airports = kBaseAirports,
       .cells = 288,
       .names = &baseNames,
       .otherStrings = kLocPakOtherStrings},
      stock);
  add({.name = "fs-base-genericairports",
       .files = 2000,
       .airportFiles = 60,
       .airports = kGenericAirports,
       .cells = 40,
       .scenery = "scenery/generic",
       .names = &genericNames,
       .otherStrings = 200},
      stock);
  // Shells around the stock airports' procedures and frequencies, which a build that read
  // them as airports would count 3,000 too many, and the simulator's navigation data:
  // hundreds of thousands of fixes.
  add({.name = "fs-base-nav", .files = 1500, .airportFiles = 40, .airports = 3000, .cells = 40, .fixes = 400000},
      replaced);
  for (int i = 1; i <= 6; ++i) {
    int replacing = 20;
    add({.name = "official-world-update-" + Digits(i, 2), .files = 800, .airportFiles = 5, .airports = 300, .cells = 8},
        [&] { return replacing-- > 0 ? replaced() : stock(); });
  }
  for (int i = 0; i < 36; ++i) {
    const std::string code = replaced();
    const std::string name = "official-airport-" + Lower(code) + "-" + Lower(Town(rng));
    const int files = rng.Range(10, 70);
    add({.name = name, .files = files, .airportFiles = 1, .airports = 1, .scenery = "scenery/" + code},
        [&code] { return std::string(code); });
  }
  for (int i = 0; i < 10; ++i) add({.name = "official-landmarks-" + Lower(Town(rng)), .files = 100, .cells = 2}, stock);
  for (int i = 0; i < 6; ++i) add({.name = "official-aircraft-" + Lower(Town(rng)), .contentType = "AIRCRAFT"}, stock);
  for (int i = 0; i < 2; ++i)
    add({.name = "official-instruments-" + Lower(Town(rng)), .contentType = "INSTRUMENTS"}, stock);
  return packages;
}

// The pilot's add-ons: airports whose first airport replaces a stock one, scenery without
// airports, liveries; every 25th turned off in Content.xml and a few unpacked one folder
// too deep, none of which a build reads.
std::vector<PackageMade> MakeCommunity(const MsfsPaths& at, const fs::path& out, Stats& stats) {
  Rng rng(20250613);
  int nextCode = 0;
  std::set<std::string> taken;
  std::vector<PackageMade> packages;
  for (int i = 0; i < kCommunityPackages; ++i) {
    const std::string creator = Lower(Town(rng));
    MsfsPackageShape shape{.name = "", .contentType = "SCENERY", .sizes = kCommunitySizes, .creator = creator};
    std::string replacedCode;
    if (i % 20 == 19) {
      shape.name = creator + "-livery-" + Lower(Town(rng));
      shape.contentType = "LIVERY";
    } else if (i % 2 == 0) {
      replacedCode = AirportCode(rng.Range(0, kStockAirports - 1), kMsfsSalt);
      shape.name = creator + "-airport-" + Lower(replacedCode) + "-" + Lower(Town(rng));
      shape.files = rng.Range(3, 7);
      shape.airportFiles = 1;
      shape.airports = rng.Range(1, 3);
      shape.scenery = "scenery/" + creator + "/" + replacedCode;
    } else {
      const std::string town = Lower(Town(rng));
      shape.name = creator + "-scenery-" + town;
      shape.files = rng.Range(2, 6);
      shape.scenery = "scenery/" + creator + "/" + town;
    }
    shape.name = Unique(taken, shape.name);
    const bool nested = i % 50 == 24;
    const fs::path folder = nested ? at.community / shape.name / shape.name : at.community / shape.name;
    PackageMade package = MakeMsfsPackage(
        rng, out, folder, shape,
        [&] {
          return replacedCode.empty() ? AirportCode(nextCode++, kMsfsCommunitySalt) : std::exchange(replacedCode, "");
        },
        stats);
    package.nested = nested;
    package.disabled = i % 25 == 12;
    packages.push_back(std::move(package));
  }
  return packages;
}

// Content.xml in the form that turns packages on and off, naming every package.
std::string ContentXml(const std::vector<PackageMade>& official, const std::vector<PackageMade>& community) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Content>\r\n";
  for (const auto* list : {&official, &community})
    for (const PackageMade& p : *list)
      xml += "    <Package name=\"" + p.name + "\" active=\"" + (p.disabled ? "false" : "true") + "\"/>\r\n";
  return xml + "</Content>\r\n";
}

std::string UserCfg() {
  return "{Graphics\r\n\tVersion 1.1.0\r\n\t{Texture\r\n\t\tMaxAnisotropy 16\r\n\t\tQuality 3\r\n\t}\r\n"
         "\t{SceneryComplexity\r\n\t\tComplexity 4\r\n\t}\r\n\t{Terrain\r\n\t\tLoDFactor 2.000000\r\n"
         "\t\tVectorDataQuality 3\r\n\t}\r\n}\r\n{Video\r\n\tFullscreen 1\r\n\tVSync 1\r\n\tRefreshRate 60\r\n}\r\n"
         "{Sound\r\n\tPrimaryDevice \"\"\r\n}\r\nLastVersion 1.37.19.0\r\nInstalledPackagesPath \"" +
         std::string(kPackagesDrivePath) + "\"\r\n";
}

// The floor's list: the files a build reads whole and the folders it lists, in its order,
// then the BGL files, as a build reads them, the winner first: a Community package by the
// name that comes last, the Official ones after the Community ones, fs-base and
// fs-base-genericairports last.
std::string MsfsFloorList(const MsfsPaths& at, std::vector<PackageMade> official, std::vector<PackageMade> community) {
  const auto byName = [](const PackageMade& a, const PackageMade& b) { return a.name < b.name; };
  std::sort(official.begin(), official.end(), byName);
  std::sort(community.begin(), community.end(), byName);
  std::string floor = "records\tmsfs2020\n" + FloorLine("read", at.userCfgFolder / "UserCfg.opt", at.library) +
                      FloorLine("read", at.userCfgFolder / "Content.xml", at.library);
  for (const auto& [where, list] : {std::pair{at.official, &official}, std::pair{at.community, &community}}) {
    floor += FloorLine("list", where, at.library);
    for (const PackageMade& p : *list) {
      if (ManifestRead(p)) floor += FloorLine("read", p.folder / "manifest.json", at.library);
      if (Taken(p)) floor += FloorLine("read", p.folder / "layout.json", at.library);
    }
  }
  std::vector<const PackageMade*> readingOrder;  // the winner last
  for (const char* stock : {"fs-base-genericairports", "fs-base"}) {
    floor += FloorLine("read", at.official / stock / "en-US.locPak", at.library);
    for (const PackageMade& p : official)
      if (p.name == stock) readingOrder.push_back(&p);
  }
  const auto isStock = [](const PackageMade& p) {
    return p.name == "fs-base" || p.name == "fs-base-genericairports" || p.name == "fs-base-nav";
  };
  for (const PackageMade& p : official)
    if (p.name == "fs-base-nav" && Taken(p)) readingOrder.push_back(&p);
  for (const auto* list : {&official, &community})
    for (const PackageMade& p : *list)
      if (Taken(p) && !isStock(p)) readingOrder.push_back(&p);
  for (auto p = readingOrder.rbegin(); p != readingOrder.rend(); ++p)
    for (const fs::path& file : (*p)->bglFiles) floor += FloorLine(AirportsRead(**p) ? "bgl" : "nav", file, at.library);
  return floor;
}

struct MsfsLibraryMade {
  Library library;
  int packages = 0;  // taken
};

MsfsLibraryMade MakeMsfsLibrary(const fs::path& out, Stats& stats) {
  const MsfsPaths at;
  MakePrefix(at.prefix, {at.localAppData, at.appData}, out);
  const std::vector<PackageMade> official = MakeOfficial(at, out, stats);
  const std::vector<PackageMade> community = MakeCommunity(at, out, stats);
  fs::create_directories(out / at.community);
  Put(out / at.userCfgFolder / "UserCfg.opt", UserCfg(), stats);
  Put(out / at.userCfgFolder / "Content.xml", ContentXml(official, community), stats);
  Put(out / at.floorList, MsfsFloorList(at, official, community), stats);
  MsfsLibraryMade msfs;
  for (const auto* list : {&official, &community})
    for (const PackageMade& p : *list) {
      if (!Taken(p)) continue;
      ++msfs.packages;
      msfs.library.activeFiles += static_cast<int>(p.bglFiles.size());
      if (AirportsRead(p)) msfs.library.activeAirports += p.airports;
    }
  return msfs;
}

std::string MsfsManifest(const MsfsLibraryMade& msfs, uint64_t bytes) {
  const MsfsPaths at;
  return PackagesManifest("msfs2020", msfs.library, msfs.packages, bytes,
                          {{"prefix", &at.prefix},
                           {"local_app_data", &at.localAppData},
                           {"app_data", &at.appData},
                           {"packages_folder", &at.packages},
                           {"floor_list", &at.floorList}});
}

struct ConvertData {
  int rows;
  std::string departure;
  std::string destination;
};

// Distinct codes for every row of the largest table: the four-letter codes first, as the
// library has them, then five characters, which idents allow.
std::string TableCode(int index) {
  if (index < 456976) return AirportCode(index, 4321u);
  uint32_t x = static_cast<uint32_t>(index - 456976) * 7919u % 60466176u;  // 36^5
  std::string code;
  for (int i = 0; i < 5; ++i, x /= 36) code += kAlnum[x % 36];
  code[0] = static_cast<char>('A' + code[0] % 26);  // a letter first, unlike any four-letter code's scramble
  return code;
}

std::string Plan(Rng& rng, const ConvertData& data, const Place& from, const Place& to) {
  std::string plan = data.departure + "\r\n" + data.destination + "\r\nRW27\r\n35000\r\n";
  for (int line = 5; line <= 16; ++line) plan += "0\r\n";
  constexpr int kWaypoints = 24;
  for (int i = 1; i <= kWaypoints; ++i) {
    const double t = static_cast<double>(i) / (kWaypoints + 1);
    std::string name;
    for (int c = 0; c < 5; ++c) name += static_cast<char>('A' + rng.Next() % 26);
    char position[40];
    std::snprintf(position, sizeof position, "%10.6f%11.6f", from.lat + (to.lat - from.lat) * t,
                  from.lon + (to.lon - from.lon) * t);
    plan += std::to_string(i) + ",1," + name + ",0," + position + ",0\r\n";
  }
  return plan;
}

// A table as a build writes it, rows in scan order. One row in eight is a second copy of
// an earlier row's airport, as a lower scenery layer holds it: its code's first row wins.
ConvertData MakeConvertTable(const fs::path& dir, int count, Stats& stats) {
  Rng rng(77001);
  korvalin::AirportRows rows;
  rows.reserve(static_cast<size_t>(count));
  std::vector<Place> places;
  int codes = 0;
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    const Place p = RandomPlace(rng);
    std::string code;
    if (i % 8 == 7 && i < count - 2) {
      code = TableCode(static_cast<int>(rng.Next() % static_cast<uint64_t>(codes)));
    } else {
      code = TableCode(codes++);
    }
    rows.push_back({i, korvalin::EncodeIcao(code), static_cast<int32_t>(bglwriter::LatWord(p.lat)),
                    static_cast<int32_t>(bglwriter::LonWord(p.lon)), bglwriter::AltWord(p.feet), AirportName(rng)});
    places.push_back(p);
  }
  // The last two rows are of new codes: a scan of the rows would read them all.
  ConvertData data{count, TableCode(codes - 2), TableCode(codes - 1)};
  Put(dir / "airpd_fs9.dat", korvalin::EncodeTable(rows), stats);
  Put(dir / "route.fltplan", Plan(rng, data, places[places.size() - 2], places.back()), stats);
  return data;
}

}  // namespace

// The second form: one library of `files` files, and its manifest.
int WriteLibraryOnly(int files, const fs::path& dir) {
  Stats library;
  const Library lib = MakeLibrary(dir, dir / "scenery.cfg", library, ShapeFor(files));
  std::ofstream(dir / "manifest.txt", std::ios::trunc)
      << "library_files=" << lib.activeFiles << "\nlibrary_airports=" << lib.activeAirports
      << "\nlibrary_bytes=" << library.bytes << "\n";
  std::cout << "library: " << library.written << " files written, " << library.kept << " kept, "
            << library.bytes / (1024 * 1024) << " MiB; " << lib.activeFiles << " files and " << lib.activeAirports
            << " airports in active areas\n";
  return 0;
}

}  // namespace korvalin

int main(int argc, char** argv) {
  using namespace korvalin;
  const bool libraryOnly = argc == 4 && std::string(argv[1]) == "--library" && std::atoi(argv[2]) > 0;
  if (argc != 2 && !libraryOnly) {
    std::cerr << "usage: korvalin-bench-gen OUTDIR\n       korvalin-bench-gen --library FILES DIR\n";
    return 2;
  }
  try {
    if (libraryOnly) return WriteLibraryOnly(std::atoi(argv[2]), argv[3]);
    const fs::path out = argv[1];
    Stats library, p3dLibrary, msfsLibrary, convert;
    const Library lib = MakeLibrary(out / "fs9", out / "fs9" / "scenery.cfg", library);
    const P3dLibrary p3d = MakeP3dLibrary(out, p3dLibrary);
    const MsfsLibraryMade msfs = MakeMsfsLibrary(out, msfsLibrary);
    std::vector<ConvertData> tables;
    for (int rows : kConvertRows)
      tables.push_back(MakeConvertTable(out / "convert" / std::to_string(rows), rows, convert));
    std::string manifest;
    manifest += "library_files=" + std::to_string(lib.activeFiles) + "\n";
    manifest += "library_airports=" + std::to_string(lib.activeAirports) + "\n";
    manifest += "library_bytes=" + std::to_string(library.bytes) + "\n";
    manifest += "convert_tables=";
    for (const ConvertData& t : tables) manifest += std::to_string(t.rows) + (&t == &tables.back() ? "\n" : " ");
    for (const ConvertData& t : tables) {
      manifest += "departure_" + std::to_string(t.rows) + "=" + t.departure + "\n";
      manifest += "destination_" + std::to_string(t.rows) + "=" + t.destination + "\n";
    }
    manifest += P3dManifest(p3d, p3dLibrary.bytes);
    manifest += MsfsManifest(msfs, msfsLibrary.bytes);
    std::ofstream(out / "manifest.txt", std::ios::trunc) << manifest;
    std::cout << "library: " << library.written << " files written, " << library.kept << " kept, "
              << library.bytes / (1024 * 1024) << " MiB; " << lib.activeFiles << " files and " << lib.activeAirports
              << " airports in active areas\n";
    std::cout << "p3d5: " << p3dLibrary.written << " files written, " << p3dLibrary.kept << " kept, "
              << p3dLibrary.bytes / (1024 * 1024) << " MiB; " << p3d.library.activeFiles << " files and "
              << p3d.library.activeAirports << " airports in active areas and " << p3d.packages << " active packages\n";
    std::cout << "msfs2020: " << msfsLibrary.written << " files written, " << msfsLibrary.kept << " kept, "
              << msfsLibrary.bytes / (1024 * 1024) << " MiB; " << msfs.library.activeFiles << " files and "
              << msfs.library.activeAirports << " airports in " << msfs.packages << " packages read\n";
    std::cout << "convert: " << convert.written << " files written, " << convert.kept << " kept\n";
  } catch (const std::exception& e) {
    std::cerr << "korvalin-bench-gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
