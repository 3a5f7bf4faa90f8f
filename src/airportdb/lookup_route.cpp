#include "airportdb/lookup_route.h"

#include "airportdb/airport_table.h"
#include "airportdb/encode_icao.h"
#include "airportdb/table_files.h"

namespace korvalin {
namespace {

TEndPoint FindEndPoint(AirportTable& dset, const std::string& code) {
  TEndPoint p;
  if (!dset.FindFirstRow(Field::fldIcao, EncodeIcao(code))) return p;
  p.Icao = dset.ReadInt(Field::fldIcao);
  p.Lat = dset.ReadInt(Field::fldLat);
  p.Lon = dset.ReadInt(Field::fldLon);
  p.Alt = dset.ReadInt(Field::fldAlt);
  p.Name = dset.ReadText(Field::fldName);
  p.Found = true;
  return p;
}

}  // namespace

std::vector<TEndPoint> LookupAirports(AirportTable& dset, FileSystem& fs, const std::string& dataFolder,
                                      const std::vector<std::string>& codes) {
  dset.CreateTable();
  std::vector<TEndPoint> found;
  try {
    dset.LoadTable(fs, dataFolder + TableFileName(Sim::FS9));
    for (const std::string& code : codes) found.push_back(FindEndPoint(dset, code));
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
