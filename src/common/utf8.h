#pragma once
#include <string>

namespace korvalin {

// Appends the UTF-8 bytes of one Unicode code point (up to U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace korvalin
