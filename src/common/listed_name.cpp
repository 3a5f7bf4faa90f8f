#include "common/listed_name.h"

#include <cstdio>

#include "common/utf8.h"

namespace korvalin {
namespace {

bool IsC0OrDelete(unsigned char c) { return c < 0x20 || c == 0x7F; }
// U+0080..U+009F in UTF-8: some terminals take U+009B as the start of an escape sequence.
bool IsUtf8C1(std::string_view text, size_t at) {
  return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2 &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

std::string Hex(const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '\\' || c == '/' || IsC0OrDelete(c) || IsUtf8C1(name, i)) return false;
  }
  return true;
}

std::string EscapeForReport(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (IsC0OrDelete(c) || (c >= 0x80 && c <= 0x9F)) {
      // A C1 byte outside UTF-8 too (no sequence starts with one): a Latin-1 terminal reads
      // 0x9B as the start of an escape.
      out += Hex("\\x%02x", c);
    } else if (IsUtf8C1(text, i)) {
      out += Hex("\\u%04x", static_cast<unsigned char>(text[++i]));
    } else if (const size_t length = Utf8SequenceLength(text, i); length > 1) {
      out.append(text.substr(i, length));
      i += length - 1;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace korvalin
