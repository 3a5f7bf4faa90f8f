// One BGL scenery file, as a build reads each file of the scenery library: once as an FS9
// build reads it, once as an FSX build, once as a Prepar3D build, which keeps its names
// in UTF-8, and once as an MSFS 2020 build, which also looks names up in localised texts.
// The last three read it again with its navigation records, which must not change a row.
#include <algorithm>

#include "airportdb/bgl/bgl_reader.h"
#include "airportdb/table/airport_table.h"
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

uint32_t Word(const uint8_t* data, size_t at) {
  return static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
         static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
}

// Whether a build skips the file: every build wants the first magic's low half; an MSFS
// 2020 build wants all of both magic numbers in a file that holds the header.
bool Skips(const BglFormat& format, const uint8_t* data, size_t size) {
  if (size < 2 || data[0] != 0x01 || data[1] != 0x02) return true;
  return format.layout == RecordLayout::MSFS2020Airport && size >= 24 &&
         (Word(data, 0) != 0x19920201 || Word(data, 16) != 0x08051803);
}

ReadOutcome ReadAs(MemoryFileSystem& fs, const BglFormat& format, const uint8_t* data, size_t size) {
  AirportRows rows;
  int32_t counter = kFirst;
  BglResult result = BglResult::Read;
  // The reader reports damage by its result; it has no reason to throw for a file it could open.
  const bool read = fuzz::Accepts([&] { result = ReadBglFile(fs, rows, kPath, counter, format); });
  fuzz::Check(read, "a BGL file that could be opened is read without an error");
  fuzz::Check(static_cast<size_t>(counter - kFirst) == rows.size(), "the counter counts the rows appended");
  fuzz::Check((result == BglResult::Skipped) == Skips(format, data, size),
              "only files without the BGL magic are skipped");
  if (result == BglResult::Skipped) fuzz::Check(rows.empty(), "a skipped file adds no rows");
  for (const AirportRow& row : rows) {
    fuzz::Check((row.icaoKey & 0x1F) == 0, "the ident keeps its low 5 bits cleared");
    fuzz::Check(row.name.size() <= kMaxName, "a name fits the table");
    fuzz::Check(row.name.find('\0') == std::string::npos, "a name ends at its NUL");
  }
  return {rows, result};
}

// The file read again with its fixes: the airports and the result are those of the read
// without them, and every fix is one a plan can name.
void CheckFixes(MemoryFileSystem& fs, const BglFormat& format, const ReadOutcome& without, size_t size,
                bool airportRows) {
  AirportRows rows;
  NavRecords nav;
  int32_t counter = kFirst;
  BglResult result = BglResult::Read;
  const bool read = fuzz::Accepts([&] { result = ReadBglFile(fs, rows, kPath, counter, format, &nav, airportRows); });
  fuzz::Check(read, "a BGL file that could be opened is read with its fixes without an error");
  fuzz::Check(result == without.result, "reading the fixes does not change how the file's read ends");
  if (airportRows) {
    fuzz::Check(rows.size() == without.rows.size(), "reading the fixes does not change the airports");
    for (size_t i = 0; i < std::min(rows.size(), without.rows.size()); ++i)
      fuzz::Check(rows[i].icaoKey == without.rows[i].icaoKey && rows[i].name == without.rows[i].name,
                  "reading the fixes does not change an airport");
  } else {
    fuzz::Check(rows.empty(), "a package read for its fixes alone gives no airport");
  }
  fuzz::Check(nav.fixes.size() <= size, "every fix takes bytes of its own");
  for (const NavFix& fix : nav.fixes) {
    const FixRow row = ToFixRow(fix, "");
    fuzz::Check(!row.ident.empty() && row.ident.size() <= 5, "a fix has an ident of one to five characters");
    fuzz::Check(row.region.size() <= 2 && row.airport.size() <= 4, "a region and an airport fit their words");
    fuzz::Check(fix.kind == FixKind::Vor || fix.kind == FixKind::Ndb || fix.kind == FixKind::Waypoint,
                "a fix is of a known kind");
    fuzz::Check(Base38Value(row.ident) == fix.ident, "a fix's ident reads back as its word");
  }
  fuzz::Check(nav.unknownRecords >= 0 && nav.damagedRecords >= 0, "the records not read are counted");
}

ReadOutcome ReadAs(MemoryFileSystem& fs, Sim sim, const uint8_t* data, size_t size) {
  ReadOutcome outcome = ReadAs(fs, BglFormatOf(sim), data, size);
  if (sim != Sim::FS9) CheckFixes(fs, BglFormatOf(sim), outcome, size, true);
  return outcome;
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

// Texts for names the dictionary's keys name: one found as it is, one by its .tts, one too
// long for the table, and one with blanks and a NUL.
const LocalizedStrings& Texts() {
  static const LocalizedStrings kTexts = {
      {"AIRPORTED.EDDM.name", "M\xC3\xBCnchen"},
      {"AIRPORTED.EDDF.tts", "Frankfurt"},
      {"AIRPORTED.LONG.name", std::string(400, 'L')},
      {"AIRPORTED.PAD.name", std::string(" \0 padded \0", 11)},
  };
  return kTexts;
}

// An MSFS 2020 build visits the records a Prepar3D build visits, in the same order, and
// reads the same fixed fields of each; only where the subrecords begin, and so the names
// and where damage stops the file, differ. Its names are UTF-8.
void CheckMsfs(const ReadOutcome& p3d, const ReadOutcome& msfs) {
  for (size_t i = 0; i < std::min(p3d.rows.size(), msfs.rows.size()); ++i) {
    const AirportRow &a = p3d.rows[i], &b = msfs.rows[i];
    fuzz::Check(a.id == b.id && a.icaoKey == b.icaoKey && a.lat == b.lat && a.lon == b.lon && a.alt == b.alt,
                "a Prepar3D and an MSFS 2020 build read the same fixed fields of a record");
  }
  for (const AirportRow& row : msfs.rows) fuzz::Check(IsUtf8(row.name), "an MSFS 2020 table's name is UTF-8");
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
  const ReadOutcome p3d = ReadAs(fs, Sim::P3D5, data, size);
  CheckSameRecords(fsxRead, p3d);
  const BglFormat msfs{RecordLayout::MSFS2020Airport, TableText::Utf8, &Texts(), true};
  const ReadOutcome msfsRead = ReadAs(fs, msfs, data, size);
  CheckMsfs(p3d, msfsRead);
  CheckFixes(fs, msfs, msfsRead, size, true);
  CheckFixes(fs, msfs, msfsRead, size, false);
  return 0;
}

}  // namespace korvalin
