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
  // Moves to the next row; false after the last, once the file's end and checksum are
  // right. The row stays readable until the next call.
  bool Next() {
    // Inline while the longest row fits in what the buffer holds: a lookup passes every
    // row of the table through here, and the call would cost more than the row.
    if (rowsLeft_ == 0 || stop_ - pos_ < static_cast<ptrdiff_t>(kLongestRow)) return NextSlowly();
    --rowsLeft_;
    Take(pos_);
    return true;
  }
  // The key of the current row: a lookup compares it and copies only the rows it keeps.
  int32_t IcaoKey() const { return ReadI32(row_ + 4); }
  AirportRow Row() const {
    return {ReadI32(row_), IcaoKey(), ReadI32(row_ + 8), ReadI32(row_ + 12), ReadI32(row_ + 16),
            std::string(reinterpret_cast<const char*>(row_ + kRowFixed), row_[20])};
  }

 private:
  // The row at `p`, which the buffer holds whole, becomes the current one.
  void Take(const unsigned char* p) {
    row_ = p;
    pos_ = p + kRowFixed + p[20];
  }

  bool NextSlowly();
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
  const unsigned char* row_ = nullptr;  // the current row
  uint64_t readAt_ = 0;  // the file offset of the next read
  Checksum checksum_;
  uint32_t count_ = 0;
  uint32_t rowsLeft_ = 0;
  bool checked_ = false;
};

}  // namespace korvalin
