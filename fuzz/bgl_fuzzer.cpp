// One BGL scenery file, as a build reads each file of the scenery library: once as an FS9
// build reads it, once as an FSX build and once as a Prepar3D build, which keeps its names
// in UTF-8.
#include <algorithm>

#include "airportdb/airport_table.h"
#include "airportdb/bgl_reader.h"
#include "common/utf8.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kPath[] = "C:\\FS9\\Scenery\\World\\scenery\\FUZZ.bgl";

// A build numbers the rows across files: start where an earlier file left off.
constexpr int32_t kFirst = 1000;

// The rows of one read, and how it ended.
struct ReadOutcome {
  AirportRows rows;
  BglResult result = BglResult::Read;
};

ReadOutcome ReadAs(MemoryFileSystem& fs, Sim sim, const uint8_t* data, size_t size) {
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
  return {rows, result};
}

bool IsUtf8(const std::string& text) { return Utf8CutWithin(text, text.size()) == text.size(); }

// FSX and Prepar3D builds find records and names by the same rules: their tables differ
// only in the names' text.
void CheckSameRecords(const ReadOutcome& fsx, const ReadOutcome& p3d) {
  fuzz::Check(fsx.result == p3d.result && fsx.rows.size() == p3d.rows.size(),
              "an FSX and a Prepar3D build read the same records");
  for (size_t i = 0; i < std::min(fsx.rows.size(), p3d.rows.size()); ++i) {
    const AirportRow &a = fsx.rows[i], &b = p3d.rows[i];
    fuzz::Check(a.id == b.id && a.icaoKey == b.icaoKey && a.lat == b.lat && a.lon == b.lon && a.alt == b.alt,
                "an FSX and a Prepar3D build read the same fixed fields of a record");
    fuzz::Check(IsUtf8(b.name), "a Prepar3D table's name is UTF-8");
    fuzz::Check(!IsUtf8(a.name) || a.name == b.name, "a name whose bytes are UTF-8 is the same in both tables");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem fs;
  fs.AddFile(kPath, fuzz::Bytes(data, size));
  const AirportRows fs9 = ReadAs(fs, Sim::FS9, data, size).rows;
  const ReadOutcome fsxRead = ReadAs(fs, Sim::FSX, data, size);
  const AirportRows& fsx = fsxRead.rows;
  // Both builds visit the same records in the same order and differ only in the names
  // and in where they stop: the rows they both have hold the same fields.
  for (size_t i = 0; i < std::min(fs9.size(), fsx.size()); ++i) {
    const AirportRow &a = fs9[i], &b = fsx[i];
    fuzz::Check(a.id == b.id && a.icaoKey == b.icaoKey && a.lat == b.lat && a.lon == b.lon && a.alt == b.alt,
                "an FS9 and an FSX build read the same fixed fields of a record");
  }
  CheckSameRecords(fsxRead, ReadAs(fs, Sim::P3D5, data, size));
  return 0;
}

}  // namespace korvalin
