#include "airportdb/msfs/msfs_content_xml.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// The entries on one line: "name" followed by "-off" when turned off and "@N" with a
// priority.
std::string Read(const std::string& bytes) {
  const ContentXml content = ParseContentXml(bytes);
  if (!content.error.empty()) return "error: " + content.error;
  std::string text;
  for (const ContentEntry& e : content.packages)
    text += (text.empty() ? "" : " ") + e.name + (e.active ? "" : "-off") +
            (e.priority ? "@" + std::to_string(*e.priority) : "");
  return text;
}

TEST(ParseContentXmlTest, TheOlderFormTurnsPackagesOnAndOff) {
  struct {
    const char* active;  // the attribute as written, or none
    bool on;
  } cases[] = {
      {"\"true\"", true},       {"\"TRUE\"", true},   {"\"yes\"", true}, {"\"Y\"", true},
      {"\"t-anything\"", true}, {"\"false\"", false}, {"\"no\"", false}, {"\"1\"", false},
      {"\"\"", false},          {"\" true\"", false}, {nullptr, true},  // no attribute turns nothing off
  };
  for (const auto& c : cases) {
    const std::string attribute = c.active ? std::string(" active=") + c.active : "";
    const ContentXml content = ParseContentXml("<?xml version=\"1.0\"?>\r\n<Content>\r\n  <Package name=\"a\"" +
                                               attribute + "/>\r\n</Content>");
    ASSERT_EQ(content.packages.size(), 1u) << c.active;
    EXPECT_EQ(content.packages[0].active, c.on) << (c.active ? c.active : "none");
    EXPECT_FALSE(content.packages[0].priority) << "the older form has no priorities";
  }
}

TEST(ParseContentXmlTest, TheNewerFormGivesPriorities) {
  struct {
    const char* priority;
    const char* read;
  } cases[] = {
      {"\"-3\"", "a@-3"},
      {"\"3\"", "a@3"},
      {"\"+2\"", "a@2"},
      {"\" 7 \"", "a@7"},
      {"\"2147483647\"", "a@2147483647"},
      {"\"2147483648\"", "a"},
      {"\"1.5\"", "a"},
      {"\"x\"", "a"},
      {"\"\"", "a"},
      {nullptr, "a"},
  };
  for (const auto& c : cases) {
    const std::string attribute = c.priority ? std::string(" priority=") + c.priority : "";
    EXPECT_EQ(Read("<Priorities><Package name=\"a\"" + attribute + "/></Priorities>"), c.read)
        << (c.priority ? c.priority : "none");
  }
}

TEST(ParseContentXmlTest, WholeFiles) {
  struct {
    const char* name;
    std::string bytes;
    const char* read;
  } cases[] = {
      {"the newer form as the simulator writes it",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Priorities>\r\n"
       "    <Package name=\"fs-base\" priority=\"-3\"/>\r\n"
       "    <Package name=\"navigraph-navdata-base\" priority=\"-2\"/>\r\n"
       "    <Package name=\"navigraph-navdata\" priority=\"3\"/>\r\n</Priorities>\r\n",
       "fs-base@-3 navigraph-navdata-base@-2 navigraph-navdata@3"},
      {"names and elements in any case, a byte-order mark",
       "\xEF\xBB\xBF<PRIORITIES><package NAME=\"A\" Priority=\"1\"/></PRIORITIES>", "A@1"},
      {"a package without a name and other elements are left out",
       "<Content><Package active=\"false\"/><Other name=\"x\" active=\"false\"/><!-- c --><Package name=\" b \" "
       "active=\"false\"/></Content>",
       "b-off"},
      {"a <Content> file with priorities reads only active",
       "<Content><Package name=\"a\" active=\"false\" priority=\"5\"/></Content>", "a-off"},
      {"a <Priorities> file with active reads only priorities",
       "<Priorities><Package name=\"a\" active=\"false\" priority=\"5\"/></Priorities>", "a@5"},
      {"an empty list", "<Content/>", ""},
      {"another root", "<SimBase.Document/>",
       "error: its root element is <SimBase.Document>, not <Content> or <Priorities>"},
      {"not XML", "name=a", "error: the XML is damaged: No document element found at offset 6"},
      {"damaged", "<Content><Package name=\"a\"></Content>",
       "error: the XML is damaged: Start-end tags mismatch at offset 29"},
      {"empty", "", "error: the XML is damaged: No document element found at offset 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.bytes), c.read) << c.name;
}

TEST(FindContentEntryTest, NamesMatchWithoutRegardToCaseAndTheFirstEntryCounts) {
  const ContentXml content = ParseContentXml(
      "<Content><Package name=\"Asobo-Airport-EGLL\" active=\"false\"/>"
      "<Package name=\"asobo-airport-egll\" active=\"true\"/></Content>");
  const ContentEntry* entry = FindContentEntry(content, "ASOBO-AIRPORT-egll");
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->active);
  EXPECT_EQ(FindContentEntry(content, "asobo-airport-egl"), nullptr);
  EXPECT_EQ(FindContentEntry(content, "asobo-airport-egll2"), nullptr);
}

}  // namespace
}  // namespace korvalin
