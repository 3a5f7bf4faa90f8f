#pragma once
#include <cstdint>
#include <string>

namespace korvalin {

// The key that AirportRow::icaoKey holds for an airport code: base-38 digits shifted left by 5 bits.
int32_t EncodeIcao(const std::string& code);

// Whether `code` is short enough to be a scenery ident. Five base-38 characters fill the
// key; from the sixth on it wraps in 32 bits, and "BJCLUE" would find Amsterdam.
constexpr size_t kMaxIdentLength = 5;
inline bool CanBeIdent(const std::string& code) { return code.size() <= kMaxIdentLength; }

}  // namespace korvalin
