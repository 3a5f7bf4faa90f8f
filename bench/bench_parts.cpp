// korvalin-bench-parts FS9ROOT TABLE DEP DEST [TABLE DEP DEST]...
//
// Times the engine's own steps inside one process, so that a missed target can be put
// down to the step that costs it: for the build, the scenery list, the folder listing,
// opening every file, reading the records and saving the table; for a conversion, on
// each table given, opening the table's index, the lookup a conversion makes, and what
// dump-db does: read the whole file for its checksum, and load every row.
// Each step runs several times; its first run and the median of the others are printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "airportdb/bgl/bgl_reader.h"
#include "airportdb/find_files.h"
#include "airportdb/library/scenery_cfg.h"
#include "airportdb/table/airport_table.h"
#include "airportdb/table/lookup_route.h"
#include "airportdb/table/table_file.h"
#include "airportdb/table/table_index.h"
#include "common/checksum.h"
#include "common/win_path.h"
#include "platform/posix/posix_file_system.h"

namespace korvalin {
namespace {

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
void Row(
    const char* step, int runs, const std::function<void()>& body,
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
}  // namespace korvalin

int main(int argc, char** argv) {
  using namespace korvalin;
  if (argc < 5 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr, "usage: korvalin-bench-parts FS9ROOT TABLE DEP DEST [TABLE DEP DEST]...\n");
    return 2;
  }
  try {
    PosixFileSystem fs;
    SimFolders folders;
    folders.SetRoot(Sim::FS9, std::filesystem::canonical(argv[1]).string() + "/");
    constexpr int kBuildRuns = 7;
    constexpr int kConvertRuns = 41;

    Lines areas;
    std::vector<std::string> files;
    auto listAll = [&] {
      files.clear();
      std::vector<std::string> some;
      for (const std::string& line : areas) {
        FindFiles(fs, MakeAbsolute(line + "\\scenery", folders.Root(Sim::FS9)), "*.bgl", some);
        files.insert(files.end(), some.begin(), some.end());
      }
    };
    std::printf("Build, %s:\n\n%s", folders.Root(Sim::FS9).c_str(), Header().c_str());
    Row(
        "SceneryFolders (scenery.cfg)", kBuildRuns, [&] { areas = SceneryFolders(fs, folders, Sim::FS9); },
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
    Row(
        "EncodeTable", kBuildRuns, [&] { encoded = EncodeTable(rows); },
        [&] { return std::to_string(encoded.size()) + " bytes"; });
    const std::string out = (std::filesystem::temp_directory_path() / "korvalin-bench-parts.dat").string();
    Row("WriteFileAtomic of the table (fsync)", kBuildRuns, [&] { fs.WriteFileAtomic(out, encoded); });
    std::filesystem::remove(out);
    rows.clear();

    for (int arg = 2; arg + 2 < argc; arg += 3) {
      const std::string table = std::filesystem::canonical(argv[arg]).string();
      const std::string dep = argv[arg + 1], dest = argv[arg + 2];
      std::printf("\nConversion, %s:\n\n%s", table.c_str(), Header().c_str());
      uint32_t count = 0;
      Row(
          "TableIndex: header and top of the index", kConvertRuns,
          [&] {
            const auto file = fs.OpenForRead(table);
            count = TableIndex(*file, table).RowCount();
          },
          [&] { return std::to_string(count) + " rows"; });
      bool found = false;
      Row(
          "LookupAirports of departure and destination", kConvertRuns,
          [&] {
            const auto ends = LookupAirports(fs, table, {dep, dest});
            found = ends[0] && ends[1];
          },
          [&] { return std::string(found ? "both found" : "NOT FOUND"); });
      // dump-db reads the whole file: fewer runs of the larger tables.
      const int wholeRuns = std::max<int>(3, static_cast<int>(kConvertRuns * 24000.0 / std::max<uint32_t>(count, 1)));
      volatile uint64_t sum = 0;
      uint64_t size = 0;
      Row(
          "checksum of the whole file, in 32 KiB reads", wholeRuns,
          [&] {
            const auto file = fs.OpenForRead(table);
            std::vector<unsigned char> chunk(32 * 1024);
            Checksum whole;
            size = file->Size();
            for (uint64_t at = 0; at < size; at += chunk.size())
              whole.Update(chunk.data(), file->ReadAt(at, chunk.data(), chunk.size()));
            sum = whole.Final();
          },
          [&] { return std::to_string(size) + " bytes"; });
      Row("LoadTable (dump-db)", wholeRuns, [&] { LoadTable(fs, table); });
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korvalin-bench-parts: %s\n", e.what());
    return 1;
  }
  return 0;
}
