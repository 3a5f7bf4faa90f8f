/*
 * Turns UTF-8 into ASCII one sequence at a time. FoldToAscii asks Utf8SequenceLength how many
 * bytes belong together, DecodeUtf8 joins them into a code point, and FoldLetter looks up its
 * replacement in two tables or a short switch. An empty replacement is how a character gets
 * dropped.
 */
#include "common/ascii_fold.h"

#include <iterator>

#include "common/utf8.h"

namespace korvalin {
namespace {

// U+00C0 to U+00FF: the letters of Latin-1; "" for the two signs among them.
constexpr const char* kLatin1[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // C0
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",  // D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // E0
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // F0
};
// FoldLetter indexes with c - 0xC0, up to 0x3F, so a dropped entry must fail here rather than be
// read past the end.
static_assert(std::size(kLatin1) == 0x40);

// U+0100 to U+017F: the letters of the other European languages written in Latin.
constexpr const char* kLatinExtendedA[] = {
    "A", "a", "A",  "a",  "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",  // 100
    "D", "d", "E",  "e",  "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",  // 110
    "G", "g", "G",  "g",  "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",  // 120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",  // 130
    "l", "L", "l",  "N",  "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",  // 140
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",  // 150
    "S", "s", "T",  "t",  "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",  // 160
    "U", "u", "U",  "u",  "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",  // 170
};
static_assert(std::size(kLatinExtendedA) == 0x80);

// Checks nothing itself: `length` must be 2 to 4 and the bytes already found well formed. For "ü",
// C3 BC, the lead gives 3, and 3 << 6 | 0x3C is 0xFC, entry 0x3C of kLatin1, "u".
char32_t DecodeUtf8(std::string_view text, size_t at, size_t length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  char32_t c = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return c;
}

const char* FoldLetter(char32_t c) {
  if (c >= 0xC0 && c <= 0xFF) return kLatin1[c - 0xC0];
  if (c >= 0x100 && c <= 0x17F) return kLatinExtendedA[c - 0x100];
  switch (c) {
    // Romanian's comma-below letters, which its airports' names use rather than the cedilla.
    case 0x218: return "S";
    case 0x219: return "s";
    case 0x21A: return "T";
    case 0x21B: return "t";
    case 0x1E9E: return "SS";  // the capital sharp s
    default: return "";
  }
}

}  // namespace

std::string FoldToAscii(std::string_view utf8) {
  std::string out;
  // Enough for any input: a two-letter replacement comes from a sequence of at least two bytes.
  out.reserve(utf8.size());
  size_t at = 0;
  while (at < utf8.size()) {
    const size_t length = Utf8SequenceLength(utf8, at);
    if (length == 1) {
      if (utf8[at] != '&') out += utf8[at];
    } else if (length > 1) {
      out += FoldLetter(DecodeUtf8(utf8, at, length));
    }
    // A length of 0 still moves on one byte, or the loop would never end. In E2 82 5A the two
    // stray bytes go singly and the Z is kept.
    at += length == 0 ? 1 : length;
  }
  return out;
}

}  // namespace korvalin
