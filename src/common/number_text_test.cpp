/*
 * Checks the number formatter and the three parsers with tables of inputs beside their expected
 * results. In the parser tables {} stands for nullopt, a refused text, which is distinct from a
 * parsed zero. Each loop prints the input of a failing row, the parsers' in quotes so that blanks
 * show.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvalin {
namespace {

TEST(FormatFixed2Test, RoundsTheDecimalExpansionHalfAwayFromZero) {
  // The minimum only pads: 14091090.21 keeps its eight integer digits although six are asked for.
  // 99.995 covers a carry through all the kept digits, and 0.004 and 0.005 the two sides of the
  // smallest rounding step.
  struct {
    double value;
    int minDigits;
    const char* text;
  } cases[] = {
      {5.625, 1, "5.63"},  // printf would give 5.62
      {5.615, 1, "5.62"},  // 5.6149999... in binary, 5.61500000000000000 at 18 digits
      {2.0, 1, "2.00"},
      {0.0, 1, "0.00"},
      {0.004, 1, "0.00"},
      {0.005, 1, "0.01"},
      {59.99, 1, "59.99"},
      {99.995, 1, "100.00"},
      {364.1732283464567, 6, "000364.17"},
      {14091090.2099737, 6, "14091090.21"},
      {1000.0, 6, "001000.00"},
      {-11.000656167979, 6, "-000011.00"},
      {-0.001, 6, "000000.00"},  // no minus sign on a value that rounds to zero
      {123456789012.345, 1, "123456789012.35"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed2(c.value, c.minDigits), c.text) << c.value;
}

TEST(ParseInt32Test, AcceptsLeadingBlanksAndOneSignOnly) {
  // The range rows sit on both sides of the limits: 2147483648 is refused, yet the same digits
  // after a minus are INT32_MIN. Blanks are accepted before the number but not after it.
  struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"28000", 28000},
      {" 9000", 9000},
      {"-500", -500},
      {"+18000", 18000},
      {"018000", 18000},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", {}},
      {"", {}},
      {" ", {}},
      {"FL280", {}},
      {"28000 ", {}},
      {"28000.5", {}},
      {"+-5", {}},
      {"-", {}},
      {"99999999999999", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << "'" << c.text << "'";
}

// The one parser behind INI "0x" numbers, skin colours and registry files' dwords and types.
TEST(ParseHex32Test, TakesOneToEightDigitsOfEitherCase) {
  // A "0x" prefix is refused because 'x' is no hexadecimal digit, so a caller has to remove it
  // first.
  struct {
    const char* text;
    std::optional<uint32_t> value;
  } cases[] = {
      {"0", 0u},
      {"fF", 0xFFu},
      {"00000019", 0x19u},
      {"FFFFFFFF", 0xFFFFFFFFu},
      {"1a2B3c", 0x1A2B3Cu},
      {"", {}},
      {"123456789", {}},
      {"0x10", {}},
      {" 1", {}},
      {"1 ", {}},
      {"-1", {}},
      {"g", {}},
      {"1G", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseHex32(c.text), c.value) << "'" << c.text << "'";
}

TEST(ParseDecimalTest, AcceptsDecimalNumbersOnly) {
  struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"50.251667", 50.251667},
      {"-34.558056", -34.558056},
      {"+9.115", 9.115},
      {"5", 5.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e2", 100.0},
      {"1.5E-1", 0.15},
      {"", {}},
      {".", {}},
      {"1.2.3", {}},
      {"1,5", {}},
      {"1e", {}},
      {"e5", {}},
      {"0x10", {}},
      {"5 ", {}},
      {"nan", {}},
      {"inf", {}},
      {"1e999", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << "'" << c.text << "'";
  // -0.0 compares equal to 0.0, so a table row could not show that the sign is kept.
  EXPECT_TRUE(std::signbit(*ParseDecimal("-0.0")));
}

}  // namespace
}  // namespace korvalin
