#pragma once
#include <cstdint>
#include <string>

namespace korvalin {

// The key that fldIcao holds for an airport code: base-38 digits shifted left by 5 bits.
int32_t EncodeIcao(const std::string& code);

}  // namespace korvalin
