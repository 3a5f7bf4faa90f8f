#include "airportdb/airport_table.h"

#include <gtest/gtest.h>

#include "airportdb/table_file.h"
#include "common/crc32.h"
#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kFile[] = "C:\\data\\airpd_fs9.dat";

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

class AirportTableTest : public testing::Test {
 protected:
  void SetUp() override { fs.AddFolder("C:\\data"); }
  MemoryFileSystem fs;
  AirportTable dset;
};

TEST_F(AirportTableTest, OpenAndClosedStatesGuardTheOperations) {
  EXPECT_EQ(ErrorOf([&] { dset.AppendRow(0, 0, 0, 0, 0, ""); }),
            "dset: Cannot perform this operation on a closed dataset");
  EXPECT_EQ(ErrorOf([&] { dset.FindFirstRow(Field::fldIcao, 0); }),
            "dset: Cannot perform this operation on a closed dataset");
  dset.CreateTable();
  dset.AppendRow(0, 64, 1, 2, 3, "A");
  EXPECT_EQ(ErrorOf([&] { dset.CreateTable(); }), "dset: Cannot perform this operation on an open dataset");
  EXPECT_EQ(dset.RowCount(), 1u);  // the failed create changed nothing
  dset.CloseTable();
  EXPECT_EQ(dset.RowCount(), 0u);
  dset.CreateTable();
  EXPECT_EQ(dset.RowCount(), 0u);
}

TEST_F(AirportTableTest, WordsAndNamesSurviveSaveAndLoad) {
  dset.CreateTable();
  const std::string highBytes = "Aéroport \xD4\xE0 \x01\xFF";
  dset.AppendRow(0, static_cast<int32_t>(0x97210BE0u), INT32_MIN, -1, INT32_MAX, highBytes);
  dset.AppendRow(1, 64, 0, 0, -3353, std::string(300, 'n'));
  dset.AppendRow(2, 64, 5, 5, 5, std::string("Abc\0def", 7));
  dset.AppendRow(3, 96, 7, 7, 7, "");
  dset.SaveTable(fs, kFile);
  dset.CloseTable();

  dset.LoadTable(fs, kFile);
  ASSERT_EQ(dset.RowCount(), 4u);
  const auto& r = dset.Rows();
  EXPECT_EQ(static_cast<uint32_t>(r[0].fldIcao), 0x97210BE0u);
  EXPECT_EQ(r[0].fldLat, INT32_MIN);
  EXPECT_EQ(r[0].fldLon, -1);
  EXPECT_EQ(r[0].fldAlt, INT32_MAX);
  EXPECT_EQ(dset.NameOf(r[0]), highBytes);
  EXPECT_EQ(dset.NameOf(r[1]), std::string(255, 'n'));
  EXPECT_EQ(dset.NameOf(r[2]), "Abc");
  EXPECT_EQ(dset.NameOf(r[3]), "");
  EXPECT_EQ(r[3].fldId, 3);
}

TEST_F(AirportTableTest, FindFirstRowTakesTheFirstMatchInAppendOrder) {
  dset.CreateTable();
  dset.AppendRow(0, 64, 1, 1, 1, "first");
  dset.AppendRow(1, 96, 2, 2, 2, "other");
  dset.AppendRow(2, 96, 3, 3, 3, "second");
  EXPECT_TRUE(dset.FindFirstRow(Field::fldIcao, 96));
  EXPECT_EQ(dset.ReadText(Field::fldName), "other");
  EXPECT_EQ(dset.ReadInt(Field::fldLat), 2);
  EXPECT_FALSE(dset.FindFirstRow(Field::fldIcao, 128));
  EXPECT_TRUE(dset.FindFirstRow(Field::fldLat, 3));
  EXPECT_EQ(dset.ReadText(Field::fldName), "second");
}

TEST_F(AirportTableTest, EmptyTableSavesAndLoads) {
  dset.CreateTable();
  dset.SaveTable(fs, kFile);
  dset.CloseTable();
  dset.LoadTable(fs, kFile);
  EXPECT_TRUE(dset.IsOpen());
  EXPECT_EQ(dset.RowCount(), 0u);
  EXPECT_FALSE(dset.FindFirstRow(Field::fldIcao, 0));
}

TEST_F(AirportTableTest, ForeignOrDamagedFilesAreRefusedByName) {
  dset.CreateTable();
  dset.AppendRow(0, 64, 1, 1, 1, "Alpha");
  dset.AppendRow(1, 96, 2, 2, 2, "Bravo");
  const std::string good = EncodeTable(dset);
  dset.CloseTable();

  auto withCrc = [](std::string body) {
    body.resize(body.size() - 4);
    const uint32_t crc = Crc32(body.data(), body.size());
    for (int i = 0; i < 4; ++i) body += static_cast<char>(crc >> (8 * i));
    return body;
  };
  std::string flipped = good;
  flipped[flipped.size() - 10] ^= 0x40;
  std::string newer = good;
  newer[8] = 2;
  std::string badCount = good;  // a row count that the bytes cannot hold, with a valid checksum
  badCount[good.find("fldName") + 10] = '\x7F';
  std::string shortRows = good.substr(0, good.size() - 8) + good.substr(good.size() - 4);

  const std::string damaged = "The airports' database \"C:\\data\\airpd_fs9.dat\" is damaged. Please, rebuild it.";
  struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"empty", "", "The file \"C:\\data\\airpd_fs9.dat\" is not an airports' database of this program."},
      {"text", "[flightplan]\r\n", "The file \"C:\\data\\airpd_fs9.dat\" is not an airports' database of this program."},
      {"truncated", good.substr(0, good.size() / 2), damaged},
      {"flipped bit", flipped, damaged},
      {"row count", withCrc(badCount), damaged},
      {"rows cut", withCrc(shortRows), damaged},
      {"newer version", withCrc(newer),
       "The airports' database \"C:\\data\\airpd_fs9.dat\" has format version 2, which this program cannot read. "
       "Please, rebuild it."},
  };
  for (const auto& c : cases) {
    fs.AddFile(kFile, c.bytes);
    EXPECT_EQ(ErrorOf([&] { dset.LoadTable(fs, kFile); }), c.message) << c.name;
    EXPECT_FALSE(dset.IsOpen()) << c.name;
  }
}

TEST_F(AirportTableTest, FailedSaveKeepsTheOldFile) {
  fs.AddFile(kFile, "old");
  fs.Lock(kFile);
  dset.CreateTable();
  EXPECT_EQ(ErrorOf([&] { dset.SaveTable(fs, kFile); }).rfind("Cannot create file \"C:\\data\\airpd_fs9.dat\". ", 0), 0u);
  EXPECT_EQ(fs.Contents(kFile), "old");
}

TEST(AppendAirportTest, ClearsTheLowFiveBitsOfTheIdent) {
  AirportTable dset;
  dset.CreateTable();
  TAirportData d;
  d.Icao = 0x01B9D13F;
  d.Lat = 1;
  d.Lon = 2;
  d.Alt = 3;
  d.NameItem.Name = "Heathrow";
  AppendAirport(dset, 41, d);
  const AirportRow& r = dset.Rows().at(0);
  EXPECT_EQ(r.fldId, 41);
  EXPECT_EQ(r.fldIcao, 0x01B9D120);
  EXPECT_EQ(dset.NameOf(r), "Heathrow");
}

TEST(Crc32Test, MatchesTheStandardCheckValue) {
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  const std::string long_text(1000, 'x');
  EXPECT_EQ(Crc32(long_text.data() + 3, 997), Crc32(long_text.data() + 3 + 500, 497, Crc32(long_text.data() + 3, 500)));
}

}  // namespace
}  // namespace korvalin
