#include "airportdb/table/lookup_route.h"

#include "airportdb/table/encode_icao.h"
#include "airportdb/table/table_index.h"
#include "common/error.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

// Through the table file's index: a conversion needs two rows, and reads only the blocks
// that lead to them, whatever the table's size.
std::vector<std::optional<AirportRow>> FindFirstRows(FileSystem& fs, const std::string& path,
                                                     const std::vector<std::string>& codes) {
  const auto file = fs.OpenForRead(path);
  TableIndex index(*file, path);
  std::vector<std::optional<AirportRow>> found;
  found.reserve(codes.size());
  for (const std::string& code : codes) {
    // A code too long for an ident names no airport: its wrapped key is another one's.
    found.push_back(CanBeIdent(code) ? index.FirstRow(EncodeIcao(code)) : std::nullopt);
  }
  return found;
}

}  // namespace

std::vector<std::optional<AirportRow>> LookupAirports(FileSystem& fs, const std::string& tablePath,
                                                      const std::vector<std::string>& codes) {
  return WhileReading(tablePath, [&] { return FindFirstRows(fs, tablePath, codes); });
}

Route LookupRoute(FileSystem& fs, const std::string& tablePath, const std::string& depCode,
                  const std::string& destCode) {
  auto found = LookupAirports(fs, tablePath, {depCode, destCode});
  return {std::move(found[0]), std::move(found[1])};
}

}  // namespace korvalin
