/*
 * Serves small reads from a window in memory, refilled from the requested offset on a miss.
 */
#include "airportdb/bgl/bgl_bytes.h"

#include <algorithm>

#include "platform/file_system.h"

namespace korvalin {

ByteReader::ByteReader(RandomAccessFile& file) : file_(file), size_(file.Size()) {}

bool ByteReader::Copy(uint64_t offset, void* buffer, size_t count) {
  if (count > sizeof window_) return file_.ReadAt(offset, buffer, count) == count;
  // With 1024 bytes held from 0, six bytes at 1020 would end at 1026, so the window moves to 1020.
  if (offset < windowAt_ || offset - windowAt_ + count > windowSize_) {
    windowAt_ = offset;
    // Read calls Fits first, so offset is at most size_ and the subtraction cannot wrap.
    windowSize_ =
        file_.ReadAt(offset, window_, static_cast<size_t>(std::min<uint64_t>(sizeof window_, size_ - offset)));
    if (windowSize_ < count) return false;
  }
  std::memcpy(buffer, window_ + (offset - windowAt_), count);
  return true;
}

}  // namespace korvalin
