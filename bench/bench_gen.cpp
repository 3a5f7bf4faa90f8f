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
//   convert/ROWS/          for ROWS = 24000, 240000 and 2400000: an airport table of that
//                          many rows (airpd_fs9.dat, written by the engine as a build
//                          writes it) and route.fltplan, a plan between the airports of
//                          its last two rows
//   manifest.txt           the counts and codes the benchmark script checks against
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

bglwriter::Airport MakeAirport(Rng& rng, const std::string& code, const Place& p) {
  bglwriter::Airport a = bglwriter::MakeAirport(code, p.lat, p.lon, p.feet, AirportName(rng));
  // Runways, parking, frequencies and taxiways follow the name: from a strip's few dozen
  // bytes to a hub's tens of kilobytes.
  a.extraBytes = static_cast<uint32_t>(std::clamp(rng.LogNormal(600.0, 1.1), 40.0, 40000.0));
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

std::string AirportFile(Rng& rng, int airports, int& nextCode, uint32_t salt) {
  bglwriter::File file;
  bglwriter::Section section;
  // FS9 groups airports by map cell, a subsection each.
  for (int done = 0; done < airports;) {
    const int n = std::min(airports - done, rng.Range(1, 40));
    bglwriter::Subsection sub;
    for (int i = 0; i < n; ++i)
      sub.airports.push_back(MakeAirport(rng, AirportCode(nextCode++, salt), RandomPlace(rng)));
    section.subsections.push_back(std::move(sub));
    done += n;
  }
  // Navaids and boundaries usually share the file with the airports.
  const int others = rng.Range(0, 2);
  if (others > 0) AddOtherSections(rng, file, static_cast<uint64_t>(rng.LogNormal(20000.0, 1.0)), others);
  file.sections.insert(file.sections.begin() + rng.Range(0, others), section);
  return bglwriter::Write(file);
}

std::string OtherFile(Rng& rng) {
  bglwriter::File file;
  const double size = std::clamp(rng.LogNormal(40000.0, 1.6), 2048.0, 4.0 * 1024 * 1024);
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

// The library's counts for `files` BGL files, in the proportions of the 10,000-file one.
struct LibraryShape {
  int files, areas, airportFiles, airports;
};
LibraryShape ShapeFor(int files) {
  auto scaled = [&](int n) { return std::max(1, static_cast<int>(static_cast<int64_t>(n) * files / kFiles)); };
  return {files, scaled(kAreas), scaled(kAirportFiles), scaled(kAirports)};
}

Library MakeLibrary(const fs::path& root, Stats& stats, const LibraryShape& shape = ShapeFor(kFiles)) {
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
      bytes = AirportFile(rng, slot.airports, nextCode, 1234u);
    } else {
      name = std::string(Pick(rng, kOtherNames)) + ThreeDigits(slot.area) + ThreeDigits(slot.index) +
             (rng.Uniform() < 0.8 ? ".BGL" : ".bgl");
      bytes = OtherFile(rng);
    }
    Put(folder / name, bytes, stats);
    if (!inactive(slot.area)) {
      ++lib.activeFiles;
      lib.activeAirports += slot.airports;
    }
  }

  std::string cfg =
      "[General]\r\nTitle=FS9 World Scenery\r\nDescription=FS9 Scenery Data\r\nClean_on_Exit=TRUE\r\n\r\n";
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
  Put(root / "scenery.cfg", cfg, stats);
  return lib;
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
  const Library lib = MakeLibrary(dir, library, ShapeFor(files));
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
    Stats library, convert;
    const Library lib = MakeLibrary(out / "fs9", library);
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
    std::ofstream(out / "manifest.txt", std::ios::trunc) << manifest;
    std::cout << "library: " << library.written << " files written, " << library.kept << " kept, "
              << library.bytes / (1024 * 1024) << " MiB; " << lib.activeFiles << " files and " << lib.activeAirports
              << " airports in active areas\n";
    std::cout << "convert: " << convert.written << " files written, " << convert.kept << " kept\n";
  } catch (const std::exception& e) {
    std::cerr << "korvalin-bench-gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
