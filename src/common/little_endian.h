#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace korvalin {

// Both our table file and the simulators' BGL files store numbers least significant byte
// first, whatever the machine that reads them.
inline uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t ReadU32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t ReadI32(const unsigned char* p) { return static_cast<int32_t>(ReadU32(p)); }
inline uint64_t ReadU64(const unsigned char* p) {
  // The checksum reads every word of the table on each conversion: one load, not eight.
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t v = 0;
    std::memcpy(&v, p, 8);
    return v;
  }
  return ReadU32(p) | static_cast<uint64_t>(ReadU32(p + 4)) << 32;
}

inline void AppendU32(std::string& out, uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.append(b, 4);
}

}  // namespace korvalin
