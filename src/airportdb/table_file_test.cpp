#include "airportdb/table_file.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// Long enough that the text lives on the heap, where a freed copy gets overwritten.
const char kFile[] = "C:\\ProgramData\\Vornholt Soft\\Tasmerin\\airpd_fs9.dat";

std::string TwoRows() {
  return EncodeTable({{0, 64, 1, 1, 1, "Alpha"}, {1, 96, 2, 2, 2, "Bravo"}});
}

std::string ReadAll(TableReader& reader) {
  try {
    while (reader.Next()) {
    }
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

// A file whose damage shows only while its rows are read: the caller's path text may be
// gone by then, as a temporary is at the end of the statement that opened the reader.
TEST(TableReaderTest, DamageFoundWhileReadingNamesTheFileItWasOpenedWith) {
  const std::string good = TwoRows();
  std::string flipped = good;
  flipped[flipped.size() - 10] ^= 0x40;
  const std::string rowsCut = good.substr(0, good.size() - 12) + good.substr(good.size() - 8);
  const std::string damaged = std::string("The airports' database \"") + kFile + "\" is damaged. Please, rebuild it.";
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"checksum at the end", flipped},
      {"last row cut", rowsCut},
  };
  for (const auto& c : cases) {
    MemoryFileSystem fs;
    fs.AddFolder("C:\\ProgramData\\Vornholt Soft\\Tasmerin");
    fs.AddFile(kFile, c.bytes);
    const auto file = fs.OpenForRead(kFile);

    std::string path = kFile;
    TableReader changed(*file, path);
    path.assign(path.size(), '?');
    EXPECT_EQ(ReadAll(changed), damaged) << c.name;

    TableReader temporary(*file, std::string(kFile));
    const std::string reuse(sizeof kFile - 1, '!');  // likely takes the freed text's place
    EXPECT_EQ(ReadAll(temporary), damaged) << c.name;
  }
}

}  // namespace
}  // namespace korvalin
