/*
 * Loads and saves whole airport tables, leaving the byte format to ReadTable and EncodeTable and
 * the replacement of the file to WriteFileAtomic.
 */
#include "airportdb/table/airport_table.h"

#include "airportdb/table/table_file.h"
#include "common/error.h"
#include "platform/file_system.h"

namespace korvalin {

AirportRows LoadTable(FileSystem& fs, const std::string& path) {
  return WhileReading(path, [&] {
    const auto file = fs.OpenForRead(path);
    return ReadTable(*file, path);
  });
}

void SaveTable(FileSystem& fs, const std::string& path, const AirportRows& rows) {
  fs.WriteFileAtomic(path, EncodeTable(rows));
}

}  // namespace korvalin
