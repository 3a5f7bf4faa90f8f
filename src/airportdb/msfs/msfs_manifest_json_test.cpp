#include "airportdb/msfs/msfs_manifest_json.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(ParseManifestJsonTest, FieldsReadAndBrokenFiles) {
  struct {
    const char* name;
    std::string bytes;
    const char* type;
    const char* title;
    const char* creator;
    const char* error;
  } cases[] = {
      {"a scenery package",
       R"({"dependencies":[],"content_type":"SCENERY","title":"EDDH Hamburg","manufacturer":"M",)"
       R"("creator":"Pilot Works","package_version":"1.0.2","minimum_game_version":"1.16.2"})",
       "SCENERY", "EDDH Hamburg", "Pilot Works", ""},
      {"a byte-order mark and non-ASCII text", "\xEF\xBB\xBF{\"content_type\":\"SCENERY\",\"title\":\"Z\xC3\xBCrich\"}",
       "SCENERY", "Z\xC3\xBCrich", "", ""},
      {"fields that are not text are empty", R"({"content_type":7,"title":null,"creator":["a"]})", "", "", "", ""},
      {"an empty object", "{}", "", "", "", ""},
      {"not JSON", "content_type=SCENERY", "", "", "", "it is not JSON"},
      {"not UTF-8", "{\"title\":\"Z\xFCrich\"}", "", "", "", "it is not JSON"},
      {"a list", R"([{"content_type":"SCENERY"}])", "", "", "", "it holds no JSON object"},
  };
  for (const auto& c : cases) {
    const ManifestJson m = ParseManifestJson(c.bytes);
    EXPECT_EQ(m.contentType, c.type) << c.name;
    EXPECT_EQ(m.title, c.title) << c.name;
    EXPECT_EQ(m.creator, c.creator) << c.name;
    EXPECT_EQ(m.error, c.error) << c.name;
  }
}

TEST(HoldsNoSceneryTest, OnlyInstrumentsAndLiveriesAreNoScenery) {
  struct {
    const char* type;
    bool noScenery;
  } cases[] = {
      {"INSTRUMENTS", true}, {"LIVERY", true},    {"livery", true}, {" Instruments ", true},
      {"SCENERY", false},    {"AIRCRAFT", false}, {"MISC", false},  {"CORE", false},
      {"", false},           {"LIVERYX", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HoldsNoScenery({c.type, "", "", ""}), c.noScenery) << c.type;
}

}  // namespace
}  // namespace korvalin
