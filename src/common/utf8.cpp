/*
 * Writes code points as UTF-8 and checks existing bytes for well-formed sequences. Utf8CutWithin
 * walks a text one sequence at a time through Utf8SequenceLength, which takes the length and the
 * range of the second byte from the lead byte. Nothing is kept between calls.
 */
#include "common/utf8.h"

namespace korvalin {
namespace {

// The range of a sequence's second byte, which the lead byte narrows: it is there that an
// overlong form, a surrogate or a code point past U+10FFFF shows.
struct SecondByte {
  // The defaults are the full range of a continuation byte, for lead bytes that narrow nothing.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};

// After 0xE0, for example, a second byte below 0xA0 would give a code point below U+0800, which
// two bytes can hold.
SecondByte SecondByteOf(unsigned char lead) {
  switch (lead) {
    case 0xE0: return {0xA0, 0xBF};
    case 0xED: return {0x80, 0x9F};
    case 0xF0: return {0x90, 0xBF};
    case 0xF4: return {0x80, 0x8F};
    default: return {};
  }
}

size_t LengthOfLead(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t Utf8SequenceLength(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = LengthOfLead(lead);
  if (length <= 1) return length;
  // Must come before the reads below, which would otherwise run past the end of the text.
  if (length > text.size() - at) return 0;
  const SecondByte second = SecondByteOf(lead);
  const auto next = static_cast<unsigned char>(text[at + 1]);
  if (next < second.low || next > second.high) return 0;
  for (size_t k = 2; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  return length;
}

std::optional<size_t> Utf8CutWithin(std::string_view text, size_t limit) {
  size_t at = 0;
  while (at < text.size() && at < limit) {
    const size_t length = Utf8SequenceLength(text, at);
    if (length == 0) return std::nullopt;
    // Tested only after the sequence proved well-formed, so a broken character across the limit
    // still gives nullopt.
    if (length > limit - at) break;
    at += length;
  }
  return at;
}

}  // namespace korvalin
