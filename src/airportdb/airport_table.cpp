#include "airportdb/airport_table.h"

#include "airportdb/table_file.h"
#include "common/error.h"
#include "platform/file_system.h"

namespace korvalin {

void AirportTable::RequireOpen() const {
  if (!open_) throw Error(name_ + ": Cannot perform this operation on a closed dataset");
}

void AirportTable::CreateTable() {
  if (open_) throw Error(name_ + ": Cannot perform this operation on an open dataset");
  rows_.clear();
  names_.clear();
  current_ = 0;
  open_ = true;
}

void AirportTable::LoadTable(FileSystem& fs, const std::string& path) {
  CloseTable();
  try {
    const auto file = fs.OpenForRead(path);
    TableReader reader(*file, path);
    rows_.reserve(reader.RowCount());
    names_.reserve(static_cast<size_t>(reader.NameBytes()));
    TableRow row;
    while (reader.Next(row)) {
      rows_.push_back({row.fldId, row.fldIcao, row.fldLat, row.fldLon, row.fldAlt,
                       static_cast<uint32_t>(names_.size()), static_cast<uint8_t>(row.name.size())});
      names_.append(row.name);
    }
  } catch (...) {
    CloseTable();
    throw;
  }
  current_ = 0;
  open_ = true;
}

void AirportTable::AppendRow(int32_t id, int32_t icao, int32_t lat, int32_t lon, int32_t alt, std::string_view name) {
  RequireOpen();
  name = name.substr(0, name.find('\0'));
  if (name.size() > kMaxName) name = name.substr(0, kMaxName);
  AirportRow row{id, icao, lat, lon, alt, static_cast<uint32_t>(names_.size()), static_cast<uint8_t>(name.size())};
  names_.append(name);
  rows_.push_back(row);
}

void AirportTable::SaveTable(FileSystem& fs, const std::string& path) const {
  fs.WriteFileAtomic(path, EncodeTable(*this));
}

void AirportTable::CloseTable() {
  open_ = false;
  rows_.clear();
  rows_.shrink_to_fit();
  names_.clear();
  names_.shrink_to_fit();
  current_ = 0;
}

bool AirportTable::FindFirstRow(Field field, int32_t value) {
  RequireOpen();
  for (size_t i = 0; i < rows_.size(); ++i) {
    current_ = i;
    if (ReadInt(field) == value) return true;
  }
  current_ = 0;
  return false;
}

int32_t AirportTable::ReadInt(Field field) const {
  RequireOpen();
  if (rows_.empty()) return 0;
  const AirportRow& r = rows_[current_];
  switch (field) {
    case Field::fldId: return r.fldId;
    case Field::fldIcao: return r.fldIcao;
    case Field::fldLat: return r.fldLat;
    case Field::fldLon: return r.fldLon;
    case Field::fldAlt: return r.fldAlt;
    case Field::fldName: break;
  }
  throw Error(name_ + ": fldName is not an integer field");
}

std::string AirportTable::ReadText(Field field) const {
  RequireOpen();
  if (rows_.empty()) return "";
  if (field == Field::fldName) return std::string(NameOf(rows_[current_]));
  return std::to_string(ReadInt(field));
}

}  // namespace korvalin

namespace korvalin {

void AppendAirport(AirportTable& dset, int32_t counter, const TAirportData& data) {
  const int32_t key = static_cast<int32_t>(static_cast<uint32_t>(data.Icao) & 0xFFFFFFE0u);
  dset.AppendRow(counter, key, data.Lat, data.Lon, data.Alt, data.NameItem.Name);
}

}  // namespace korvalin
