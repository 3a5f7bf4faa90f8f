// The airport table file, read both ways the program reads it: whole, and checked whole,
// by a load (dump-db); through its index by a lookup, which checks only the header, the
// index blocks on its way and the row it returns. So a lookup may accept a file that a
// load refuses, when the damage lies where the lookup does not read; what must hold is
// that a lookup never answers wrongly from a damaged file.
//
// Each input is tried two ways:
// - As a file: as it is, and with the header's and the whole's checksums made right so
//   that the fuzzer gets past them. A file that loads must answer every lookup as its
//   rows say.
// - As the rows of a table, written with index blocks as small as the input chooses (deep
//   indexes from few rows), then damaged where the input says. A load must refuse the
//   damaged file; each lookup must refuse it or answer as the undamaged table does.
#include <map>
#include <vector>

#include "airportdb/table/airport_table.h"
#include "airportdb/table/encode_icao.h"
#include "airportdb/table/lookup_route.h"
#include "airportdb/table/table_file.h"
#include "airportdb/table/table_files.h"
#include "airportdb/table/table_index.h"
#include "common/checksum.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kData[] = "C:\\Data\\";
const std::vector<std::string> kCodes = {"EHAM", "KJFK", "2B2", "YSSY", "ZZZZ", ""};

using Answer = std::optional<AirportRow>;

bool SameRow(const Answer& a, const Answer& b) {
  if (!a || !b) return !a == !b;
  return a->id == b->id && a->icaoKey == b->icaoKey && a->lat == b->lat && a->lon == b->lon && a->alt == b->alt &&
         a->name == b->name;
}

// The first row of each key, as the index must give it.
std::map<int32_t, AirportRow> FirstRows(const AirportRows& rows) {
  std::map<int32_t, AirportRow> first;
  for (const AirportRow& r : rows) first.emplace(r.icaoKey, r);
  return first;
}

// Keys to look up: every key of the rows, and keys next to them that no row may have.
std::vector<int32_t> Probes(const std::map<int32_t, AirportRow>& first) {
  std::vector<int32_t> keys{INT32_MIN, 0, INT32_MAX};
  for (const auto& [key, row] : first) {
    keys.push_back(key);
    if (key > INT32_MIN) keys.push_back(key - 1);
    if (key < INT32_MAX) keys.push_back(key + 1);
  }
  return keys;
}

Answer Expected(const std::map<int32_t, AirportRow>& first, int32_t key) {
  const auto it = first.find(key);
  return it == first.end() ? std::nullopt : Answer(it->second);
}

void PutU64(std::string& bytes, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i, v >>= 8) bytes[at + i] = static_cast<char>(v & 0xFF);
}

void ReadAsFile(const std::string& bytes) {
  MemoryFileSystem fs;
  const std::string path = std::string(kData) + TableFileName(Sim::FS9);
  fs.AddFile(path, bytes);

  AirportRows table;
  const bool loaded = fuzz::Accepts([&] { table = LoadTable(fs, path); });
  std::vector<Answer> found;
  const bool looked = fuzz::Accepts([&] { found = LookupAirports(fs, path, kCodes); });
  fuzz::Accepts([&] { TableNeedsBuilding(fs, path); });
  if (looked)
    for (size_t i = 0; i < kCodes.size(); ++i)
      fuzz::Check(!found[i] || found[i]->icaoKey == EncodeIcao(kCodes[i]), "a lookup returns a row of its code");
  if (!loaded) return;
  fuzz::Check(looked, "a lookup accepts every file that a load accepts");
  const auto first = FirstRows(table);
  for (size_t i = 0; i < kCodes.size(); ++i)
    fuzz::Check(SameRow(found[i], CanBeIdent(kCodes[i]) ? Expected(first, EncodeIcao(kCodes[i])) : std::nullopt),
                "a lookup finds the first row of its code");
  const auto file = fs.OpenForRead(path);
  TableIndex index(*file, path);
  for (int32_t key : Probes(first))
    fuzz::Check(SameRow(index.FirstRow(key), Expected(first, key)), "the index gives the first row of each key");
}

// The fuzzer's bytes taken in order; zeros once they run out.
struct Input {
  const std::string& bytes;
  size_t at = 0;
  uint8_t Byte() { return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : 0; }
  uint32_t U32() { return Byte() | Byte() << 8 | Byte() << 16 | static_cast<uint32_t>(Byte()) << 24; }
};

void WriteAndDamage(const std::string& bytes) {
  Input in{bytes};
  const IndexLayout layout{2u + in.Byte() % 6u, 2u + in.Byte() % 6u};
  const uint32_t where = in.U32();
  const uint8_t how = in.Byte();
  const uint8_t flip = in.Byte();
  AirportRows rows;
  // Enough rows for indexes of eight levels; more would only slow the fuzzer down.
  while (in.at < bytes.size() && rows.size() < 300) {
    // Few distinct keys, of both signs: codes come again, and the first row must win.
    const int32_t key = static_cast<int8_t>(in.Byte()) * 32;
    const uint8_t name = in.Byte();
    rows.push_back({static_cast<int32_t>(rows.size()), key, name, -name, name * 7,
                    std::string(name % 6, static_cast<char>('A' + name % 26))});
  }
  const std::string good = EncodeTable(rows, layout);
  const std::string path = std::string(kData) + TableFileName(Sim::FS9);
  const auto first = FirstRows(rows);

  std::string bad = good;
  const size_t at = where % good.size();
  switch (how % 4) {
    case 0: bad[at] = static_cast<char>(bad[at] ^ (flip | 1)); break;
    case 1: bad.erase(at, 1 + flip % 8); break;
    case 2: bad.insert(at, 1 + flip % 8, static_cast<char>(flip)); break;
    default: bad[at] = static_cast<char>(bad[at] ^ (flip | 1)), bad[(at + 1 + flip) % bad.size()] ^= 0x40; break;
  }
  MemoryFileSystem fs;
  fs.AddFile(path, bad);
  fuzz::Check(!fuzz::Accepts([&] { LoadTable(fs, path); }), "a load refuses a damaged table");

  const auto file = fs.OpenForRead(path);
  std::unique_ptr<TableIndex> index;
  if (!fuzz::Accepts([&] { index = std::make_unique<TableIndex>(*file, path); })) return;
  for (int32_t key : Probes(first)) {
    Answer answer;
    if (fuzz::Accepts([&] { answer = index->FirstRow(key); }))
      fuzz::Check(SameRow(answer, Expected(first, key)), "a lookup in a damaged table refuses it or answers right");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = fuzz::Bytes(data, size);
  ReadAsFile(bytes);
  WriteAndDamage(bytes);
  if (bytes.size() < 8) return 0;
  if (bytes.size() >= 117) PutU64(bytes, 109, ChecksumOf(bytes.data(), 109));
  PutU64(bytes, bytes.size() - 8, ChecksumOf(bytes.data(), bytes.size() - 8));
  ReadAsFile(bytes);
  return 0;
}

}  // namespace korvalin
