#include "airportdb/lookup_route.h"

#include "airportdb/encode_icao.h"
#include "airportdb/table_file.h"
#include "common/error.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

// The first row of each code, read in one pass over the file: a conversion needs two rows,
// and holding all of them would cost more than reading them.
std::vector<std::optional<AirportRow>> FindFirstRows(FileSystem& fs, const std::string& path,
                                                     const std::vector<std::string>& codes) {
  std::vector<int32_t> keys;
  std::vector<bool> wanted;
  for (const std::string& code : codes) {
    keys.push_back(EncodeIcao(code));
    // A code too long for an ident names no airport: its wrapped key is another one's.
    wanted.push_back(CanBeIdent(code));
  }
  std::vector<std::optional<AirportRow>> found(codes.size());
  const auto file = fs.OpenForRead(path);
  TableReader reader(*file, path);
  while (reader.Next()) {
    const int32_t key = reader.IcaoKey();
    for (size_t i = 0; i < keys.size(); ++i) {
      if (wanted[i] && !found[i] && keys[i] == key) found[i] = reader.Row();
    }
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
