#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "airportdb/airport_table.h"
#include "airportdb/table_file.h"
#include "bgl_writer.h"
#include "demo_airports.h"

namespace korvalin::fuzz {

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

std::string DemoTableBytes() {
  AirportTable table;
  table.CreateTable();
  int32_t counter = 0;
  for (const demo::Airport& a : demo::Airports()) {
    TAirportData data;
    data.Icao = static_cast<int32_t>(bglwriter::Ident(a.code));
    data.Lat = static_cast<int32_t>(bglwriter::LatWord(a.lat));
    data.Lon = static_cast<int32_t>(bglwriter::LonWord(a.lon));
    data.Alt = bglwriter::AltWord(a.feet);
    data.NameItem.Name = a.name;
    AppendAirport(table, counter++, data);
  }
  return EncodeTable(table);
}

}  // namespace korvalin::fuzz
