#pragma once
#include <cstddef>
#include <cstdint>

namespace korvalin {

// A 64-bit check of a file's bytes against damage. A change within one aligned 8-byte word
// always shows; any other change, of length too, shows but for a chance of about 2^-64.
// Not for security. Fast, because a conversion checks the whole airport table each time.
class Checksum {
 public:
  // Parts are taken in order; all but the last must be a multiple of kBlock bytes long.
  static constexpr size_t kBlock = 32;
  void Update(const void* data, size_t size);
  uint64_t Final() const;

 private:
  uint64_t lanes_[4] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u, 0x27D4EB2F165667C5u};
  uint64_t length_ = 0;
};

uint64_t ChecksumOf(const void* data, size_t size);

}  // namespace korvalin
