#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

class FileSystem;

enum class Field { fldId, fldIcao, fldLat, fldLon, fldAlt, fldName };

// One row of the table; the name lives in the table's name buffer.
struct AirportRow {
  int32_t fldId = 0;
  int32_t fldIcao = 0;
  int32_t fldLat = 0;
  int32_t fldLon = 0;
  int32_t fldAlt = 0;
  uint32_t nameOffset = 0;
  uint8_t nameLength = 0;
};

// The airport table: closed and empty between operations, open during a build or a
// lookup. Rows keep their append order; there is no index and no unique key.
class AirportTable {
 public:
  static constexpr size_t kMaxName = 255;

  explicit AirportTable(std::string name = "dset") : name_(std::move(name)) {}

  void CreateTable();
  void LoadTable(FileSystem& fs, const std::string& path);
  void AppendRow(int32_t id, int32_t icao, int32_t lat, int32_t lon, int32_t alt, std::string_view name);
  void SaveTable(FileSystem& fs, const std::string& path) const;
  void CloseTable();
  bool FindFirstRow(Field field, int32_t value);
  int32_t ReadInt(Field field) const;
  std::string ReadText(Field field) const;

  bool IsOpen() const { return open_; }
  size_t RowCount() const { return rows_.size(); }
  const std::vector<AirportRow>& Rows() const { return rows_; }
  std::string_view NameOf(const AirportRow& row) const {
    return std::string_view(names_).substr(row.nameOffset, row.nameLength);
  }

 private:
  void RequireOpen() const;

  std::string name_;
  bool open_ = false;
  std::vector<AirportRow> rows_;
  std::string names_;
  size_t current_ = 0;

  friend std::string EncodeTable(const AirportTable& table);
};

}  // namespace korvalin

#include "airportdb/airport_types.h"

namespace korvalin {

// One row for one BGL airport record: the ident with its low 5 bits cleared.
void AppendAirport(AirportTable& dset, int32_t counter, const TAirportData& data);

}  // namespace korvalin
