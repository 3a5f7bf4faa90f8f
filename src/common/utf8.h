#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvalin {

// Appends the UTF-8 bytes of one Unicode code point (up to U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 where none does:
// a continuation byte, a sequence cut short, an overlong form, a surrogate or a code point
// past U+10FFFF. Only well-formed text is UTF-8 to a reader that checks, and Windows-1252
// text ("Z\xFCrich") is almost never well-formed.
size_t Utf8SequenceLength(std::string_view text, size_t at);

// How many bytes of `text`, at most `limit`, end at a character boundary, when every
// character that starts within the first `limit` bytes is a well-formed sequence; nullopt
// when one is not. A character that starts before `limit` and ends after it is checked
// whole, but left out.
std::optional<size_t> Utf8CutWithin(std::string_view text, size_t limit);

}  // namespace korvalin
