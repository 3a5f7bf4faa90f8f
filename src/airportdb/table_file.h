#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "airportdb/airport_table.h"
#include "common/checksum.h"
#include "common/little_endian.h"

namespace korvalin {

class RandomAccessFile;

// The airport table file: see docs/airport-table-format.md. Names longer than kMaxName
// bytes are cut there.
std::string EncodeTable(const AirportRows& rows);

// Reads a table file front to back through a small buffer, so that a lookup never holds
// the whole table. Refuses a foreign or damaged file with a message that names `path`,
// which it keeps a copy of: the damage may only show at the last row, long after the
// caller's text is gone. The checksum is only known at the end: a caller keeps no row
// until Next says false.
class TableReader {
 public:
  // Reads and checks the header.
  TableReader(RandomAccessFile& file, const std::string& path);
  ~TableReader();

  static constexpr size_t kRowFixed = 5 * 4 + 1;  // a row's five integers and its name's length
  static constexpr size_t kLongestRow = kRowFixed + 255;

  uint32_t RowCount() const { return count_; }
  // The next row; false after the last, once the file's end and checksum are right.
  bool Next(AirportRow& row) {
    // Inline while the longest row fits in what the buffer holds: a lookup passes every
    // row of the table through here, and the call would cost more than the row.
    if (rowsLeft_ == 0 || stop_ - pos_ < static_cast<ptrdiff_t>(kLongestRow)) return NextSlowly(row);
    --rowsLeft_;
    pos_ = Parse(pos_, row);
    return true;
  }

 private:
  // The row at `p`, which the buffer holds whole; returns where the next one begins.
  static const unsigned char* Parse(const unsigned char* p, AirportRow& row) {
    row.id = ReadI32(p);
    row.icaoKey = ReadI32(p + 4);
    row.lat = ReadI32(p + 8);
    row.lon = ReadI32(p + 12);
    row.alt = ReadI32(p + 16);
    // The row's string keeps its room from one row to the next: no allocation per row.
    row.name.assign(reinterpret_cast<const char*>(p + kRowFixed), p[20]);
    return p + kRowFixed + p[20];
  }

  bool NextSlowly(AirportRow& row);
  uint64_t Offset() const { return readAt_ - static_cast<uint64_t>(end_ - pos_); }
  // The next `count` bytes of the rows' part of the file, in the buffer but not yet read.
  const unsigned char* Peek(size_t count);
  void Refill();
  // After the last row: the checksum must follow it, and match.
  void CheckEnd();
  [[noreturn]] void Damaged() const;

  RandomAccessFile& file_;
  std::string path_;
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
