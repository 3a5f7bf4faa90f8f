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
std::optional<AirportRow> FirstRow(const AirportRows& table, const std::string& code) {
  const int32_t key = EncodeIcao(code);
  for (const AirportRow& row : table)
    if (row.icaoKey == key) return row;
  return std::nullopt;
}

bool SameRow(const std::optional<AirportRow>& a, const std::optional<AirportRow>& b) {
  if (!a || !b) return !a == !b;
  return a->id == b->id && a->icaoKey == b->icaoKey && a->lat == b->lat && a->lon == b->lon && a->alt == b->alt &&
         a->name == b->name;
}

void ReadBothWays(const std::string& bytes) {
  MemoryFileSystem fs;
  const std::string path = std::string(kData) + TableFileName(Sim::FS9);
  fs.AddFile(path, bytes);

  AirportRows table;
  const bool loaded = fuzz::Accepts([&] { table = LoadTable(fs, path); });
  if (loaded) fuzz::Check(EncodeTable(table) == bytes, "a table that loads writes back to the same bytes");

  std::vector<std::optional<AirportRow>> found;
  const bool looked = fuzz::Accepts([&] { found = LookupAirports(fs, path, kCodes); });
  fuzz::Check(looked == loaded, "a lookup refuses exactly the files a load refuses");
  if (!looked) return;
  for (size_t i = 0; i < kCodes.size(); ++i)
    fuzz::Check(SameRow(found[i], FirstRow(table, kCodes[i])), "a lookup finds the first row of its code");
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
