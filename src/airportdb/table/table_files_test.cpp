#include "airportdb/table/table_files.h"

#include <gtest/gtest.h>

#include "airportdb/table/table_file.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kTable[] = "C:\\data\\airpd_fs9.dat";

// What the window's start-up decides on: a table that a lookup refuses at once is built
// anew, like a missing one; one whose damage lies deeper is found by the lookup that
// reaches it.
TEST(TableNeedsBuildingTest, MissingOrRefusedTablesAreBuiltAnew) {
  AirportRows rows;
  for (int32_t i = 0; i < 500; ++i) rows.push_back({i, i * 32, i, i, i, "Airport"});
  const std::string good = EncodeTable(rows);
  auto flipped = [&](size_t at) {
    std::string bad = good;
    bad[at] ^= 0x04;
    return bad;
  };
  std::string older = good;
  older[8] = 2;
  struct {
    const char* name;
    std::optional<std::string> bytes;  // none: no file
    bool locked;
    bool build;
  } cases[] = {
      {"missing", std::nullopt, false, true},
      {"good", good, false, false},
      {"empty", "", false, true},
      {"foreign", "[Program]\r\nSound=1\r\n", false, true},
      {"older version", older, false, true},
      {"damaged header", flipped(80), false, true},
      {"damaged top of the index", flipped(120), false, true},
      {"cut short", good.substr(0, good.size() - 1), false, true},
      {"damaged row", flipped(good.size() - 12), false, false},
      {"locked", good, true, false},
  };
  for (const auto& c : cases) {
    MemoryFileSystem fs;
    fs.AddFolder("C:\\data");
    if (c.bytes) fs.AddFile(kTable, *c.bytes);
    if (c.locked) fs.Lock(kTable);
    EXPECT_EQ(TableNeedsBuilding(fs, kTable), c.build) << c.name;
  }
}

}  // namespace
}  // namespace korvalin
