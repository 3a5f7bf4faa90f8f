#include "conversion/fs9_field.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(Fs9FieldTest, NamesStayOneValueOfTheirLine) {
  const struct {
    std::string text;
    const char* field;
  } cases[] = {
      {"Alpha Regional", "Alpha Regional"},
      {"Paris, Charles de Gaulle", "Paris; Charles de Gaulle"},
      {"Evil\r\nwaypoint.1=EVIL, A, N0* 0.00'", "Evil  waypoint.1=EVIL; A; N0* 0.00'"},
      {std::string("a\x01\tb\x7f", 5) + std::string(1, '\0'), "a  b  "},
      // 8-bit Windows letters and signs stay: 0x80 is the euro sign there.
      {"Z\xFCrich \x80\x9F", "Z\xFCrich \x80\x9F"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fs9Field(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace korvalin
