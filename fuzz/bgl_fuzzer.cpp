// One BGL scenery file, as a build reads each file of the scenery library: once as an FS9
// build reads it and once as an FSX build does.
#include <algorithm>

#include "airportdb/airport_table.h"
#include "airportdb/bgl_reader.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kPath[] = "C:\\FS9\\Scenery\\World\\scenery\\FUZZ.bgl";

// A build numbers the rows across files: start where an earlier file left off.
constexpr int32_t kFirst = 1000;

AirportRows ReadAs(MemoryFileSystem& fs, Sim sim, const uint8_t* data, size_t size) {
  AirportRows rows;
  int32_t counter = kFirst;
  BglResult result = BglResult::Read;
  // The reader reports damage by its result; it has no reason to throw for a file it could open.
  const bool read = fuzz::Accepts([&] { result = ReadBglFile(fs, rows, kPath, counter, sim); });
  fuzz::Check(read, "a BGL file that could be opened is read without an error");
  fuzz::Check(static_cast<size_t>(counter - kFirst) == rows.size(), "the counter counts the rows appended");
  const bool bglMagic = size >= 2 && data[0] == 0x01 && data[1] == 0x02;
  fuzz::Check((result == BglResult::Skipped) == !bglMagic, "only files without the BGL magic are skipped");
  if (result == BglResult::Skipped) fuzz::Check(rows.empty(), "a skipped file adds no rows");
  for (const AirportRow& row : rows) {
    fuzz::Check((row.icaoKey & 0x1F) == 0, "the ident keeps its low 5 bits cleared");
    fuzz::Check(row.name.size() <= kMaxName, "a name fits the table");
    fuzz::Check(row.name.find('\0') == std::string::npos, "a name ends at its NUL");
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem fs;
  fs.AddFile(kPath, fuzz::Bytes(data, size));
  const AirportRows fs9 = ReadAs(fs, Sim::FS9, data, size);
  const AirportRows fsx = ReadAs(fs, Sim::FSX, data, size);
  // Both builds visit the same records in the same order and differ only in the names
  // and in where they stop: the rows they both have hold the same fields.
  for (size_t i = 0; i < std::min(fs9.size(), fsx.size()); ++i) {
    const AirportRow &a = fs9[i], &b = fsx[i];
    fuzz::Check(a.id == b.id && a.icaoKey == b.icaoKey && a.lat == b.lat && a.lon == b.lon && a.alt == b.alt,
                "an FS9 and an FSX build read the same fixed fields of a record");
  }
  return 0;
}

}  // namespace korvalin
