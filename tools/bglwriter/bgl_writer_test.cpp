#include "bglwriter/bgl_writer.h"

#include <gtest/gtest.h>

#include "common/little_endian.h"

namespace korvalin::bglwriter {
namespace {

// The first record of a file that AirportFile wrote: after the file header, one section
// entry and one subsection header.
constexpr size_t kFirstRecord = 56 + 20 + 16;

const unsigned char* At(const std::string& bytes, size_t offset) {
  return reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
}

// The tests of the reader and the demo build their files with these helpers: a record
// with the wrong id or fixed part would test the reader against a layout no simulator
// writes.
TEST(BglWriterTest, EachLayoutHasItsRecordIdAndFixedPart) {
  struct {
    const char* what;
    Airport airport;
    uint16_t id;
    uint32_t fixed;
    uint32_t after;  // filler bytes after the name
  } cases[] = {
      {"FS9", MakeAirport("LSZH", 47.464722, 8.549167, 1416, "Zurich"), 0x003C, 52, 24},
      {"FSX and Prepar3D v4", MakeFsxAirport("LSZH", 47.464722, 8.549167, 1416, "Zurich"), 0x003C, 56, 0},
      {"Prepar3D v5 and v6", MakeP3dAirport("LSZH", 47.464722, 8.549167, 1416, "Zurich"), 0x00AB, 60, 0},
      {"MSFS 2020", MakeMsfsAirport("LSZH", 47.464722, 8.549167, 1416, "Zurich"), 0x0056, 68, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = AirportFile({c.airport});
    const unsigned char* record = At(bytes, kFirstRecord);
    const uint32_t size = c.fixed + 6 + 6 + c.after;
    ASSERT_EQ(bytes.size(), kFirstRecord + size);
    EXPECT_EQ(ReadU16(record), c.id);
    EXPECT_EQ(ReadU32(record + 2), size);
    EXPECT_EQ(ReadU32(record + 16), LatWord(47.464722));
    EXPECT_EQ(ReadU32(record + 40), Ident("LSZH"));
    EXPECT_EQ(ReadU16(record + c.fixed), 0x0019);
    EXPECT_EQ(bytes.substr(kFirstRecord + c.fixed + 6, 6), "Zurich");
  }
}

}  // namespace
}  // namespace korvalin::bglwriter
