#include "airportdb/lookup_route.h"

#include "airportdb/airport_table.h"
#include "airportdb/encode_icao.h"
#include "airportdb/table_file.h"
#include "airportdb/table_files.h"
#include "common/error.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

// The first row of each code, read in one pass over the file: a conversion needs two rows,
// and holding all of them would cost more than reading them.
std::vector<TEndPoint> FindFirstRows(FileSystem& fs, const std::string& path, const std::vector<std::string>& codes) {
  std::vector<int32_t> keys;
  std::vector<bool> wanted;
  for (const std::string& code : codes) {
    keys.push_back(EncodeIcao(code));
    // A code too long for an ident names no airport: its wrapped key is another one's.
    wanted.push_back(CanBeIdent(code));
  }
  std::vector<TEndPoint> found(codes.size());
  const auto file = fs.OpenForRead(path);
  TableReader reader(*file, path);
  TableRow row;
  while (reader.Next(row)) {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (!wanted[i] || found[i].Found || keys[i] != row.fldIcao) continue;
      found[i] = {row.fldIcao, row.fldLat, row.fldLon, row.fldAlt, std::string(row.name), true};
    }
  }
  return found;
}

}  // namespace

std::vector<TEndPoint> LookupAirports(AirportTable& dset, FileSystem& fs, const std::string& dataFolder,
                                      const std::vector<std::string>& codes) {
  // The table stays empty, but it is opened as for a load, so that a lookup during a
  // build fails as it always has.
  dset.CreateTable();
  std::vector<TEndPoint> found;
  try {
    const std::string path = dataFolder + TableFileName(Sim::FS9);
    found = WhileReading(path, [&] { return FindFirstRows(fs, path, codes); });
  } catch (...) {
    // A failed lookup must not leave the table open, or every later one would fail too.
    dset.CloseTable();
    throw;
  }
  dset.CloseTable();
  return found;
}

TRoute LookupRoute(AirportTable& dset, FileSystem& fs, const std::string& dataFolder, const std::string& depCode,
                   const std::string& destCode) {
  const auto found = LookupAirports(dset, fs, dataFolder, {depCode, destCode});
  return {found[0], found[1]};
}

}  // namespace korvalin
