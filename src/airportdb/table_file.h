#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "airportdb/airport_table.h"
#include "common/checksum.h"

namespace korvalin {

class RandomAccessFile;

// The airport table file: see docs/airport-table-format.md.
std::string EncodeTable(const AirportTable& table);

// One row as the file holds it; the name lies in the reader's buffer until the next row.
struct TableRow {
  int32_t fldId = 0;
  int32_t fldIcao = 0;
  int32_t fldLat = 0;
  int32_t fldLon = 0;
  int32_t fldAlt = 0;
  std::string_view name;
};

// Reads a table file front to back through a small buffer, so that a lookup never holds
// the whole table. Refuses a foreign or damaged file with a message that names `path`.
// The checksum is only known at the end: a caller keeps no row until Next says false.
class TableReader {
 public:
  // Reads and checks the header.
  TableReader(RandomAccessFile& file, const std::string& path);
  ~TableReader();

  uint32_t RowCount() const { return count_; }
  // The next row; false after the last, once the file's end and checksum are right.
  bool Next(TableRow& row);

 private:
  uint64_t Offset() const { return readAt_ - static_cast<uint64_t>(end_ - pos_); }
  // The next `count` bytes of the rows' part of the file.
  const unsigned char* Take(size_t count);
  void Refill();
  // After the last row: the checksum must follow it, and match.
  void CheckEnd();
  [[noreturn]] void Damaged() const;

  RandomAccessFile& file_;
  const std::string& path_;
  uint64_t size_;
  uint64_t dataEnd_;  // where the checksum begins
  std::unique_ptr<unsigned char[]> buffer_;
  const unsigned char* pos_;
  const unsigned char* end_;
  const unsigned char* stop_;  // the end of the rows' bytes in the buffer
  uint64_t readAt_ = 0;  // the file offset of the next read
  Checksum checksum_;
  uint32_t count_ = 0;
  uint32_t rowsLeft_ = 0;
  bool checked_ = false;
};

}  // namespace korvalin
