#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvalin {

class RandomAccessFile;

// Reads little-endian values at explicit offsets. The first read that does not fit the
// file sets the sticky `failed` flag; every later read then yields zeros.
class ByteReader {
 public:
  explicit ByteReader(RandomAccessFile& file);

  bool failed = false;
  uint64_t Size() const { return size_; }

  bool Fits(uint64_t offset, uint64_t count) {
    if (!failed && (offset > size_ || count > size_ - offset)) failed = true;
    return !failed;
  }
  bool Read(uint64_t offset, void* buffer, size_t count) {
    if (count == 0) return Fits(offset, 0);  // an empty list has no buffer to copy into
    if (!Fits(offset, count) || !Copy(offset, buffer, count)) {
      failed = true;
      std::memset(buffer, 0, count);
    }
    return !failed;
  }

 private:
  // The reads of a file come in small pieces close together: the header and the section
  // list, a record and its name, the next short record. One read of the window serves
  // them all, which saves a system call per piece.
  bool Copy(uint64_t offset, void* buffer, size_t count);

  RandomAccessFile& file_;
  uint64_t size_;
  unsigned char window_[1024];
  uint64_t windowAt_ = 0;
  size_t windowSize_ = 0;
};

}  // namespace korvalin
