/*
 * Turns numbers into text and text into numbers without regard to the locale. Formatting rounds on
 * a string of decimal digits instead of on the binary value, so that halves go the way a reader of
 * the decimal number expects. The parsers check the whole text and return nullopt for anything
 * outside their grammar or range, never a partial result.
 */
#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace korvalin {
namespace {

// Decimal digits of |value| rounded to 18 significant digits, and the power of ten of the
// first digit: value = 0.d1d2...d18 * 10^(exp10 + 1).
struct Digits {
  std::string digits;
  int exp10 = 0;
};

Digits EighteenDigits(double value) {
  char buf[64];
  // Precision 17 counts the digits after the point; with the one before it that makes 18.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
  std::string text(buf, res.ptr);  // d.ddddddddddddddddde±XX
  Digits d;
  // Leaves out the point at index 1: 5.625 gives digits "5625" followed by zeros, and exp10 0.
  d.digits = text.substr(0, 1) + text.substr(2, 17);
  d.exp10 = std::atoi(text.c_str() + text.find('e') + 1);
  return d;
}

// Adds one to a string of decimal digits; returns true when it grew a digit.
bool Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  // Reached when every digit was 9, and also for an empty string, which becomes "1".
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace

std::string FormatFixed2(double value, int minIntDigits) {
  std::string scaled;  // |value| * 100 as whole digits
  if (value != 0.0 && std::isfinite(value)) {
    Digits d = EighteenDigits(value);
    // Keep the digits down to the hundredths; the first dropped digit decides the rounding.
    const int keep = d.exp10 + 3;
    // A negative keep means |value| is below 0.001, which rounds to zero. With keep 0 no digit is
    // kept but the first can still round up: 0.005 has exp10 -3, so the empty string grows to "1"
    // and is padded to "0.01".
    if (keep >= 0) {
      if (keep >= static_cast<int>(d.digits.size())) {
        scaled = d.digits + std::string(keep - d.digits.size(), '0');
      } else {
        scaled = d.digits.substr(0, keep);
        // The carry may lengthen the number: 99.995 keeps "9999", which becomes "10000" and prints
        // as "100.00".
        if (d.digits[keep] >= '5') Increment(scaled);
      }
    }
  }
  while (scaled.size() < static_cast<size_t>(minIntDigits) + 2) scaled.insert(scaled.begin(), '0');
  // The sign has to be judged on the rounded digits, since value itself is still below zero for
  // -0.001.
  const bool zero = scaled.find_first_not_of('0') == std::string::npos;
  std::string out = (value < 0 && !zero) ? "-" : "";
  out += scaled.substr(0, scaled.size() - 2);
  out += '.';
  out += scaled.substr(scaled.size() - 2);
  return out;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<uint32_t> ParseHex32(std::string_view digits) {
  // Eight digits fill 32 bits exactly, so the multiplication below cannot push any out.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return value;
}

std::optional<int32_t> ParseInt32(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so value cannot overflow however long the text is. The limit is
    // one above INT32_MAX to let "-2147483648" through; the check after negation refuses it
    // without the minus.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<double> ParseDecimal(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  // The grammar is checked by hand because from_chars would also take "nan" and "inf" and would
  // stop quietly at trailing text.
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  bool dot = false;
  for (; i < n; ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !dot) {
      dot = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  // from_chars takes no '+' and always uses '.', whatever the locale.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  double value = 0;
  auto res = std::from_chars(first, text.data() + n, value);
  // "1e999" passes the grammar but fits no double.
  if (res.ec == std::errc::result_out_of_range) return std::nullopt;
  return value;
}

}  // namespace korvalin
