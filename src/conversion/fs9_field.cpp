/*
 * Replaces control characters and commas one for one, so a text keeps its length.
 */
#include "conversion/fs9_field.h"

namespace korvalin {

std::string Fs9Field(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      c = ' ';
    else if (c == ',')
      c = ';';
  }
  return out;
}

}  // namespace korvalin
