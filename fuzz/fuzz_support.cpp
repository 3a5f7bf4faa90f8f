/*
 * Backs the fuzz targets with a failure exit that prints before it aborts, a comparison of two
 * JSON parsers' verdicts on the same bytes, and a table encoded in memory from the demo airports.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "airportdb/msfs/json_scan.h"
#include "airportdb/table/airport_table.h"
#include "airportdb/table/table_file.h"
#include "bglwriter/bgl_writer.h"
#include "bglwriter/demo_airports.h"

namespace korvalin::fuzz {

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

void CheckJsonScanAgrees(const std::string& bytes) {
  JsonEvents none;
  Check(ScanJson(bytes, none) == nlohmann::json::accept(bytes), "the JSON scan accepts what the library accepts");
}

std::string DemoTableBytes() {
  AirportRows rows;
  for (const demo::Airport& a : demo::Airports()) {
    // The id is the row count before this append, so ids run 0, 1, 2 in list order.
    rows.push_back({static_cast<int32_t>(rows.size()), static_cast<int32_t>(bglwriter::Ident(a.code)),
                    static_cast<int32_t>(bglwriter::LatWord(a.lat)), static_cast<int32_t>(bglwriter::LonWord(a.lon)),
                    bglwriter::AltWord(a.feet), a.name});
  }
  return EncodeTable(rows);
}

}  // namespace korvalin::fuzz
