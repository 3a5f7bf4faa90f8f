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
//                          and 49,100 BGL files, 24,000 airports in 300 of them, scenery.cfg
//                          with a byte-order mark; 300 add-on packages of an add-on.xml
//                          and three BGL files each, found through add-ons.cfg (120, every
//                          12th switched off), in Documents (150) and below a discovery
//                          path (30)
//   p3d5/floor-list.txt    what the floor reads of that library, which it cannot find
//                          from scenery.cfg alone
//   convert/ROWS/          for ROWS = 24000, 240000 and 2400000: an airport table of that
//                          many rows (airpd_fs9.dat, written by the engine as a build
//                          writes it) and route.fltplan, a plan between the airports of
//                          its last two rows
//   manifest.txt           the counts and codes the benchmark script checks against, and
//                          the Prepar3D v5 library's folders
//
// Everything comes from a fixed seed, so a re-run makes the same bytes; a file that
// already has the size it would get is left alone, which makes re-runs take seconds.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "airportdb/encode_icao.h"
#include "airportdb/table_file.h"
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

// Codes as FS9 has them: mostly four letters, some three-character ones with digits
// such as small fields carry. Both come from bijections of the index, so none repeats.
std::string AirportCode(int index, uint32_t salt) {
  std::string code;
  if (index % 7 == 3) {
    uint32_t x = (static_cast<uint32_t>(index / 7) * 37u + salt) % 12960u;  // 10 * 36 * 36
    const char* alnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    code += static_cast<char>('0' + x % 10);
    x /= 10;
    code += alnum[x % 36];
    code += alnum[x / 36];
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

bglwriter::Airport MakeAirport(Rng& rng, const std::string& code, const Place& p, bglwriter::Layout layout) {
  const std::string name = AirportName(rng);
  // Runways, parking, frequencies and taxiways follow the name: from a strip's few dozen
  // bytes to a hub's tens of kilobytes.
  const auto extra = static_cast<uint32_t>(std::clamp(rng.LogNormal(600.0, 1.1), 40.0, 40000.0));
  if (layout == bglwriter::Layout::FS9) {
    bglwriter::Airport a = bglwriter::MakeAirport(code, p.lat, p.lon, p.feet, name);
    a.extraBytes = extra;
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

std::string AirportFile(Rng& rng, int airports, int& nextCode, uint32_t salt,
                        bglwriter::Layout layout = bglwriter::Layout::FS9) {
  bglwriter::File file;
  bglwriter::Section section;
  // FS9 groups airports by map cell, a subsection each.
  for (int done = 0; done < airports;) {
    const int n = std::min(airports - done, rng.Range(1, 40));
    bglwriter::Subsection sub;
    for (int i = 0; i < n; ++i)
      sub.airports.push_back(MakeAirport(rng, AirportCode(nextCode++, salt), RandomPlace(rng), layout));
    section.subsections.push_back(std::move(sub));
    done += n;
  }
  // Navaids and boundaries usually share the file with the airports.
  const int others = rng.Range(0, 2);
  if (others > 0) AddOtherSections(rng, file, static_cast<uint64_t>(rng.LogNormal(20000.0, 1.0)), others);
  file.sections.insert(file.sections.begin() + rng.Range(0, others), section);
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
  char buf[8];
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
  for (const FileSlot& slot : slots) {
    const fs::path folder = root / "Scenery" / ("Area" + ThreeDigits(slot.area)) / "scenery";
    std::string name, bytes;
    if (slot.airports > 0) {
      name = "APX" + ThreeDigits(slot.area) + ThreeDigits(slot.index) + ".BGL";
      bytes = AirportFile(rng, slot.airports, nextCode, shape.codeSalt, shape.layout);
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

// A line of the floor's list: what to do, and a path or two relative to the list's folder.
std::string FloorLine(const char* what, const fs::path& path, const P3dFolders& at, const fs::path& second = {}) {
  std::string line = std::string(what) + "\t" + path.lexically_relative(at.library).generic_string();
  if (!second.empty()) line += "\t" + second.lexically_relative(at.library).generic_string();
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
    floor += FloorLine("read", folder / "add-on.xml", at) + FloorLine("area", folder / "Scenery", at);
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
  floor += FloorLine("read", at.config / "add-ons.cfg", at) +
           FloorLine("list", at.documents / "Prepar3D v5 Add-ons", at) + FloorLine("list", at.discovered, at);
  return active;
}

// What Wine and the engine need to take the folder for a prefix: drive C: reached through
// dosdevices, and the user's folders.
void MakePrefix(const P3dFolders& at, const fs::path& out) {
  fs::create_directories(out / at.prefix / "dosdevices");
  if (!fs::exists(fs::symlink_status(out / at.prefix / "dosdevices" / "c:")))
    fs::create_directory_symlink("../drive_c", out / at.prefix / "dosdevices" / "c:");
  for (const fs::path& folder : {at.documents, at.localAppData, at.appData}) fs::create_directories(out / folder);
}

P3dLibrary MakeP3dLibrary(const fs::path& out, Stats& stats) {
  const P3dFolders at;
  MakePrefix(at, out);
  P3dLibrary p3d{MakeLibrary(out / at.root, out / at.config / "scenery.cfg", stats, P3dShape())};
  // The floor reads the default areas as scenery.cfg names them below the root, then the packages.
  std::string floor = FloorLine("scenery", at.config / "scenery.cfg", at, at.root);
  p3d.packages = MakePackages(at, out, stats, p3d.library, floor);
  Put(out / at.floorList, floor, stats);
  return p3d;
}

// The manifest's lines of the Prepar3D v5 library: its counts, and its folders relative to
// the output folder.
std::string P3dManifest(const P3dLibrary& p3d, uint64_t bytes) {
  const P3dFolders at;
  std::string m = "p3d5_files=" + std::to_string(p3d.library.activeFiles) + "\n";
  m += "p3d5_airports=" + std::to_string(p3d.library.activeAirports) + "\n";
  m += "p3d5_packages=" + std::to_string(p3d.packages) + "\n";
  m += "p3d5_bytes=" + std::to_string(bytes) + "\n";
  const std::pair<const char*, const fs::path*> folders[] = {{"prefix", &at.prefix},
                                                             {"root", &at.root},
                                                             {"common_data", &at.commonData},
                                                             {"documents", &at.documents},
                                                             {"local_app_data", &at.localAppData},
                                                             {"app_data", &at.appData},
                                                             {"floor_list", &at.floorList}};
  for (const auto& [key, folder] : folders) m += std::string("p3d5_") + key + "=" + folder->generic_string() + "\n";
  return m;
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
  const char* alnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string code;
  for (int i = 0; i < 5; ++i, x /= 36) code += alnum[x % 36];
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
    Stats library, p3dLibrary, convert;
    const Library lib = MakeLibrary(out / "fs9", out / "fs9" / "scenery.cfg", library);
    const P3dLibrary p3d = MakeP3dLibrary(out, p3dLibrary);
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
    std::ofstream(out / "manifest.txt", std::ios::trunc) << manifest;
    std::cout << "library: " << library.written << " files written, " << library.kept << " kept, "
              << library.bytes / (1024 * 1024) << " MiB; " << lib.activeFiles << " files and " << lib.activeAirports
              << " airports in active areas\n";
    std::cout << "p3d5: " << p3dLibrary.written << " files written, " << p3dLibrary.kept << " kept, "
              << p3dLibrary.bytes / (1024 * 1024) << " MiB; " << p3d.library.activeFiles << " files and "
              << p3d.library.activeAirports << " airports in active areas and " << p3d.packages << " active packages\n";
    std::cout << "convert: " << convert.written << " files written, " << convert.kept << " kept\n";
  } catch (const std::exception& e) {
    std::cerr << "korvalin-bench-gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
