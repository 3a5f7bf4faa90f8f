// korvalin-bench-parts FS9ROOT TABLE DEP DEST
//
// Times the engine's own steps inside one process, so that a missed target can be put
// down to the step that costs it: for the build, the scenery list, the folder listing,
// opening every file, reading the records and saving the table; for a conversion, the
// table's checksum, one pass of the table reader, the lookup a conversion makes, the full
// load that dump-db makes, and finding the two rows in the loaded table.
// Each step runs several times; its first run and the median of the others are printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "airportdb/airport_table.h"
#include "airportdb/bgl_reader.h"
#include "airportdb/find_files.h"
#include "airportdb/scenery_list.h"
#include "airportdb/table_file.h"
#include "airportdb/lookup_route.h"
#include "common/checksum.h"
#include "common/win_path.h"
#include "platform/posix/posix_file_system.h"

namespace {

using namespace korvalin;

struct Timing {
  double first;   // what a fresh process pays: its memory is not yet mapped
  double median;  // of the repeats, with the memory of earlier runs reused
};

Timing Measure(int runs, const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i <= runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    step();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  const double first = times[0];
  times.erase(times.begin());
  std::sort(times.begin(), times.end());
  return {first, times[times.size() / 2]};
}

// The note is a callable so that it reads what the step produced, after the step ran.
void Row(const char* step, int runs, const std::function<void()>& body,
         const std::function<std::string()>& note = [] { return std::string(); }) {
  const Timing t = Measure(runs, body);
  std::printf("| %-44s | %9.2f ms | %9.2f ms | %s |\n", step, t.first, t.median, note().c_str());
}

std::string Header() {
  char line[256];
  std::snprintf(line, sizeof line, "| %-44s | %12s | %12s | %s |\n", "step", "first run", "median", "note");
  return line + std::string("|----------------------------------------------|-------------:|-------------:|------|\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: korvalin-bench-parts FS9ROOT TABLE DEP DEST\n");
    return 2;
  }
  try {
    PosixFileSystem fs;
    SimFolders folders;
    folders.fs9Path = std::filesystem::canonical(argv[1]).string() + "/";
    const std::string table = std::filesystem::canonical(argv[2]).string();
    const std::string dep = argv[3], dest = argv[4];
    constexpr int kBuildRuns = 7;
    constexpr int kConvertRuns = 41;

    Lines areas;
    std::vector<std::string> files;
    auto listAll = [&] {
      files.clear();
      std::vector<std::string> some;
      for (const std::string& line : areas) {
        FindFiles(fs, MakeAbsolute(line + "\\scenery", folders.fs9Path), "*.bgl", some);
        files.insert(files.end(), some.begin(), some.end());
      }
    };
    std::printf("Build, %s:\n\n%s", folders.fs9Path.c_str(), Header().c_str());
    Row("SceneryFolders (scenery.cfg)", kBuildRuns, [&] { areas = SceneryFolders(fs, folders, Sim::FS9); },
        [&] { return std::to_string(areas.size()) + " areas"; });
    Row("FindFiles over the areas (ListFolder, sort)", kBuildRuns, listAll,
        [&] { return std::to_string(files.size()) + " files"; });
    Row("HostPath of every file", kBuildRuns, [&] {
      for (const std::string& f : files) fs.HostPath(f);
    });
    Row("OpenForRead + close of every file", kBuildRuns, [&] {
      for (const std::string& f : files) fs.OpenForRead(f);
    });
    AirportRows rows;
    Row(
        "ReadBglFile of every file (opens included)", kBuildRuns,
        [&] {
          rows.clear();
          int32_t counter = 0;
          for (const std::string& f : files) ReadBglFile(fs, rows, f, counter);
        },
        [&] { return std::to_string(rows.size()) + " airports"; });
    std::string encoded;
    Row("EncodeTable", kBuildRuns, [&] { encoded = EncodeTable(rows); },
        [&] { return std::to_string(encoded.size()) + " bytes"; });
    const std::string out = (std::filesystem::temp_directory_path() / "korvalin-bench-parts.dat").string();
    Row("WriteFileAtomic of the table (fsync)", kBuildRuns, [&] { fs.WriteFileAtomic(out, encoded); });
    std::filesystem::remove(out);
    rows.clear();

    std::printf("\nConversion, %s:\n\n%s", table.c_str(), Header().c_str());
    std::string bytes = fs.ReadFile(table);
    volatile uint64_t sum = 0;
    Row("Checksum of the table", kConvertRuns, [&] { sum = ChecksumOf(bytes.data(), bytes.size()); },
        [&] { return std::to_string(bytes.size()) + " bytes"; });
    uint32_t rows = 0;
    Row("TableReader over every row (checksum included)", kConvertRuns, [&] {
      const auto file = fs.OpenForRead(table);
      TableReader reader(*file, table);
      for (rows = 0; reader.Next();) ++rows;
    }, [&] { return std::to_string(rows) + " rows"; });
    bool found = false;
    Row(
        "LookupAirports of departure and destination", kConvertRuns,
        [&] {
          const auto ends = LookupAirports(fs, table, {dep, dest});
          found = ends[0] && ends[1];
        },
        [&] { return std::string(found ? "both found" : "NOT FOUND"); });
    Row("LoadTable (dump-db)", kConvertRuns, [&] { LoadTable(fs, table); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvalin-bench-parts: %s\n", e.what());
    return 1;
  }
  return 0;
}
