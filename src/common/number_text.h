#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvalin {

// Fixed notation with two decimals and at least `minIntDigits` integer digits, '.' as the
// separator. The value is first taken to 18 significant digits, then rounded half away
// from zero, so 5.625 gives "5.63". A minus sign only when the rounded value is not zero.
std::string FormatFixed2(double value, int minIntDigits);

// Leading blanks, one optional sign, decimal digits, nothing after; 32-bit range.
std::optional<int32_t> ParseInt32(const std::string& text);

// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);
// One to eight hexadecimal digits of either case, nothing else.
std::optional<uint32_t> ParseHex32(std::string_view digits);

// Optional sign, digits with at most one '.', optional exponent; nothing else.
std::optional<double> ParseDecimal(const std::string& text);

}  // namespace korvalin
