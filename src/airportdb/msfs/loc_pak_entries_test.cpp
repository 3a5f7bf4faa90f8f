/*
 * Checks that damage to one entry of a names file costs that entry and not its neighbours. Each
 * text goes straight to ReadLocPakEntries, without the strict scan ParseLocPak tries first, and
 * the names, the skipped count and the language that come back are compared. Entries before and
 * after the damage show that reading picks up again.
 */
#include "airportdb/msfs/loc_pak_entries.h"

#include <gtest/gtest.h>

#include <map>

namespace korvalin {
namespace {

// A names file laid out as the simulator's are, an entry a line, with `damage` in place of
// its third entry.
std::string File(const std::string& damage) {
  return "\xEF\xBB\xBF{\r\n  \"LocalisationPackage\": {\r\n    \"Language\": \"en-US\",\r\n    \"Strings\": {\r\n"
         "      \"AIRPORTA.one\": \"One\",\r\n      \"OTHER.x\": \"not an airport\",\r\n      " +
         damage +
         "\r\n      \"AIRPORTA.esc\": \"Z\\u00fcrich \\\"Intl\\\"\",\r\n      \"AIRPORTA.last\": \"Last\"\r\n    }\r\n "
         " }\r\n}\r\n";
}

TEST(ReadLocPakEntriesTest, OneDamagedEntryCostsThatEntry) {
  const struct {
    const char* what;
    std::string damage;
    // Stays 0 for `7,,`: a key whose value opens with no quote is passed over before anything is
    // counted.
    size_t skipped;
  } cases[] = {
      {"a trailing comma", "\"AIRPORTA.third\": \"Third\",,", 0},
      {"a byte that is no UTF-8", "\"AIRPORTA.third\": \"Th\xFFird\",", 1},
      {"a control character", "\"AIRPORTA.third\": \"Th\x01ird\",", 1},
      {"a bad escape", "\"AIRPORTA.third\": \"Th\\qird\",", 1},
      {"a text without its closing quote", "\"AIRPORTA.third\": \"Third,", 1},
      {"a key without its closing quote", "\"AIRPORTA.third: \"Third\",", 1},
      {"a stray quote inside the text", "\"AIRPORTA.third\": \"Th\"ird\",", 1},
      {"a text that is no string", "\"AIRPORTA.third\": 7,,", 0},
  };
  for (const auto& c : cases) {
    const LocPakEntries entries = ReadLocPakEntries(File(c.damage));
    const std::map<std::string, std::string> strings(entries.strings.begin(), entries.strings.end());
    std::map<std::string, std::string> expected = {
        {"AIRPORTA.one", "One"}, {"AIRPORTA.esc", "Z\xC3\xBCrich \"Intl\""}, {"AIRPORTA.last", "Last"}};
    // Tells apart the two cases that skip nothing: the search is case-sensitive, so the doubled
    // comma's text `Third` matches and the lower-case `third` in the key before `7` does not.
    if (c.skipped == 0 && c.damage.find("Third") != std::string::npos) expected["AIRPORTA.third"] = "Third";
    EXPECT_EQ(strings, expected) << c.what;
    EXPECT_EQ(entries.skipped, c.skipped) << c.what;
    EXPECT_EQ(entries.language, "en-US") << c.what;
  }
}

// Without line breaks, a damaged entry still costs only itself where its quotes hold.
TEST(ReadLocPakEntriesTest, EntriesOnOneLine) {
  // `\x` is no JSON escape, but its closing quote is still found, so only b is refused and reading
  // goes on at c. A broken quote here would lose c too, as the line ends only with the text.
  const LocPakEntries entries = ReadLocPakEntries(
      R"({"LocalisationPackage":{"Strings":{"AIRPORTA.a":"A","AIRPORTA.b":"\x","AIRPORTA.c":"C",}}})");
  const std::map<std::string, std::string> strings(entries.strings.begin(), entries.strings.end());
  EXPECT_EQ(strings, (std::map<std::string, std::string>{{"AIRPORTA.a", "A"}, {"AIRPORTA.c", "C"}}));
  EXPECT_EQ(entries.skipped, 1u);
}

}  // namespace
}  // namespace korvalin
