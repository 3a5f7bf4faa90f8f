#include "conversion/xml_lines.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(EscapeXmlTest, MarkupCharactersBecomeEntities) {
  struct {
    std::string text;
    const char* escaped;
  } cases[] = {
      {"Schiphol", "Schiphol"},
      {"A&B <Intl> \"Old\" 'Field'", "A&amp;B &lt;Intl&gt; &quot;Old&quot; 'Field'"},
      {"&amp;", "&amp;amp;"},  // escaped once more: the name is text, not markup
      {"Z\xC3\xBCrich", "Z\xC3\xBCrich"},
      // XML 1.0 has no form at all for these; one would make the whole plan unreadable.
      {std::string("a\x01"
                   "b\x1f"
                   "c",
                   5) +
           std::string(1, '\0'),
       "a b c "},
      // A line break or tab would split or shift the value on its line; C1 and DEL are
      // controls too.
      {"a\tb\r\nc\x7f"
       "d\xC2\x85"
       "e\xC2\x9F"
       "f\xC2\xA0",
       "a b  c d e f\xC2\xA0"},
      // UTF-8, but no XML 1.0 character: every reader refuses the whole plan for one.
      {"x\xEF\xBF\xBEy\xEF\xBF\xBFz\xEF\xBF\xBD", "x y z\xEF\xBF\xBD"},
      // No UTF-8 at all: a Windows-1252 byte, a cut sequence, a surrogate.
      {"Z\xFCrich \xE2\x82 \xED\xA0\x80",
       "Z\xEF\xBF\xBDrich \xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeXml(c.text), c.escaped) << c.text;
}

TEST(XmlLinesTest, NestedElementsIndentFourBlanksALevel) {
  XmlLines xml;
  xml.Open("Root", {{"Type", "A&B"}, {"id", "say \"hi\""}});
  xml.Leaf("Name", "<x> & \"y\"");
  xml.Open("Inner");
  xml.LeafKeepingQuotes("Position", "N1\xC2\xB0 2' 3.00\",<&>");
  xml.Close();
  xml.Open("Empty");
  xml.Close();
  xml.Close();
  EXPECT_EQ(JoinLines(xml.Text()),
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<Root Type=\"A&amp;B\" id=\"say &quot;hi&quot;\">\r\n"
            "    <Name>&lt;x&gt; &amp; &quot;y&quot;</Name>\r\n"
            "    <Inner>\r\n"
            "        <Position>N1\xC2\xB0 2' 3.00\",&lt;&amp;&gt;</Position>\r\n"
            "    </Inner>\r\n"
            "    <Empty>\r\n"
            "    </Empty>\r\n"
            "</Root>\r\n");
}

}  // namespace
}  // namespace korvalin
