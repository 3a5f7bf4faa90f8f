// The airport table file, read both ways the program reads it: whole by a load, and row
// by row by a lookup. Each input is tried as it is and with its last 8 bytes replaced by
// the right checksum, so that the fuzzer gets past the checksum into the rows.
#include <vector>

#include "airportdb/airport_table.h"
#include "airportdb/encode_icao.h"
#include "airportdb/lookup_route.h"
#include "airportdb/table_file.h"
#include "airportdb/table_files.h"
#include "common/checksum.h"
#include "fuzz_support.h"
#include "platform/memory_file_system.h"

using namespace korvalin;

namespace {

const char kData[] = "C:\\Data\\";
const std::vector<std::string> kCodes = {"EHAM", "KJFK", "2B2", "YSSY", "ZZZZ", ""};

// The first row of the code in a loaded table, as a lookup must find it.
TEndPoint FirstRow(const AirportTable& table, const std::string& code) {
  const int32_t key = EncodeIcao(code);
  for (const AirportRow& row : table.Rows())
    if (row.fldIcao == key) return {row.fldIcao, row.fldLat, row.fldLon, row.fldAlt, std::string(table.NameOf(row)), true};
  return {};
}

bool SameEndPoint(const TEndPoint& a, const TEndPoint& b) {
  return a.Found == b.Found && a.Icao == b.Icao && a.Lat == b.Lat && a.Lon == b.Lon && a.Alt == b.Alt &&
         a.Name == b.Name;
}

void ReadBothWays(const std::string& bytes) {
  MemoryFileSystem fs;
  const std::string path = std::string(kData) + TableFileName(Sim::FS9);
  fs.AddFile(path, bytes);

  AirportTable table;
  const bool loaded = fuzz::Accepts([&] { table.LoadTable(fs, path); });
  fuzz::Check(loaded == table.IsOpen(), "a load leaves the table open exactly when it succeeds");
  if (loaded) fuzz::Check(EncodeTable(table) == bytes, "a table that loads writes back to the same bytes");

  AirportTable dset;
  std::vector<TEndPoint> found;
  const bool looked = fuzz::Accepts([&] { found = LookupAirports(dset, fs, kData, kCodes); });
  fuzz::Check(looked == loaded, "a lookup refuses exactly the files a load refuses");
  fuzz::Check(!dset.IsOpen(), "a lookup leaves the table closed");
  if (!looked) return;
  for (size_t i = 0; i < kCodes.size(); ++i)
    fuzz::Check(SameEndPoint(found[i], FirstRow(table, kCodes[i])), "a lookup finds the first row of its code");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = fuzz::Bytes(data, size);
  ReadBothWays(bytes);
  if (bytes.size() < 8) return 0;
  bytes.resize(bytes.size() - 8);
  uint64_t sum = ChecksumOf(bytes.data(), bytes.size());
  for (int i = 0; i < 8; ++i, sum >>= 8) bytes.push_back(static_cast<char>(sum & 0xFF));
  ReadBothWays(bytes);
  return 0;
}
