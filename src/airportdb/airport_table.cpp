/*
 * Moves the airport table between its file and a vector of rows. The rows are gathered locally, so
 * a load that throws midway hands over no partial table.
 */
#include "airportdb/airport_table.h"

#include "airportdb/table_file.h"
#include "platform/file_system.h"

namespace korvalin {

AirportRows LoadTable(FileSystem& fs, const std::string& path) {
  const auto file = fs.OpenForRead(path);
  TableReader reader(*file, path);
  AirportRows rows;
  rows.reserve(reader.RowCount());
  while (reader.Next()) rows.push_back(reader.Row());
  return rows;
}

void SaveTable(FileSystem& fs, const std::string& path, const AirportRows& rows) {
  // The bytes are complete in memory before the file is touched.
  fs.WriteFileAtomic(path, EncodeTable(rows));
}

}  // namespace korvalin
