#include "airportdb/table/encode_icao.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(EncodeIcaoTest, KeysOfCodes) {
  struct {
    const char* code;
    uint32_t key;
  } cases[] = {
      {"", 0},
      {"EGLL", 28954912},  // ((16*38+18)*38+23)*38+23 = 904841, shifted by 5
      {"A", 384},          // 12 << 5
      {"0", 64},           // digits are 2-11, as the scenery writes them
      {"9", 352},
      {"X-Y", 1660992},  // the hyphen repeats the code of X
      {"XXY", 1660992},
      {" EGLL", 28954912},     // a blank before the first letter counts as 0
      {"EGLL ", 1100287392},   // a blank after it repeats the last letter
      {"kjfk", 0},             // lower case sets no code
      {"ZZZZZ", 0x97210BE0u},  // reaches the top bit
      {"3N6", ((5u * 38 + 25) * 38 + 8) << 5},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<uint32_t>(EncodeIcao(c.code)), c.key) << "'" << c.code << "'";
  EXPECT_EQ(EncodeIcao("ZZZZZ"), -1759441952);
  // Digits no longer collide with letters.
  EXPECT_NE(EncodeIcao("8"), EncodeIcao("A"));
  EXPECT_NE(EncodeIcao("K9B1"), EncodeIcao("KBB1"));
  // Six characters and more wrap in 32 bits; the low 5 bits stay clear.
  EXPECT_EQ(EncodeIcao("ZZZZZZZ") & 0x1F, 0);
}

}  // namespace
}  // namespace korvalin
