/*
 * Feeds ParseAddOnXml with whole files built as bytes and compares the result, written on one line
 * by Read, with the expected text. Document and Component build the XML, and Utf16 re-encodes it
 * where a case needs that. The tests cover how the encoding is chosen, which components and layers
 * are taken, and the messages for files that cannot be read.
 */
#include "airportdb/library/addon_xml.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// An add-on.xml around `body`, with the declaration `declaration`.
std::string Document(const std::string& body, const std::string& declaration = "<?xml version=\"1.0\"?>") {
  // An empty declaration leaves a line break in front of the root element, which the parser
  // accepts as long as no declaration follows it.
  return declaration + "\r\n<SimBase.Document Type=\"AddOnXml\" version=\"4,0\" id=\"add-on\">\r\n" + body +
         "</SimBase.Document>\r\n";
}

std::string Component(const std::string& category, const std::string& path, const std::string& layer = "",
                      const std::string& name = "") {
  // Values are put in as they are, so a caller must write entities such as &amp; itself. An empty
  // name or layer leaves the element out, which tests a missing element and not an empty one.
  std::string text = "<AddOn.Component><Category>" + category + "</Category><Path>" + path + "</Path>";
  if (!name.empty()) text += "<Name>" + name + "</Name>";
  if (!layer.empty()) text += "<Layer>" + layer + "</Layer>";
  return text + "</AddOn.Component>\r\n";
}

// UTF-8 text of the Basic Multilingual Plane as UTF-16, with or without a byte-order mark.
std::string Utf16(const std::string& utf8, bool bigEndian, bool mark = true) {
  std::u16string units = mark ? u"\xFEFF" : u"";
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, else three. A four-byte
    // character would need a surrogate pair and must not be passed in.
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
    char16_t unit = length == 1 ? b : length == 2 ? (b & 0x1F) : (b & 0x0F);
    // Each continuation byte adds six bits. For E2 82 AC the unit starts as 0x2, becomes 0x82 and
    // then 0x20AC, the euro sign.
    for (int k = 1; k < length; ++k) unit = static_cast<char16_t>(unit << 6 | (utf8[i + k] & 0x3F));
    units += unit;
    i += length;
  }
  std::string bytes;
  for (char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    // The braces make a string of exactly two chars, so the zero byte of an ASCII character is
    // kept. 0x20AC becomes 20 AC in big-endian order and AC 20 in little-endian order.
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// The result on one line: the name, then each component as name:path@layer.
std::string Read(const std::string& bytes) {
  const AddOnXml xml = ParseAddOnXml(bytes);
  if (!xml.error.empty()) return "error: " + xml.error;
  std::string text = xml.name;
  // Every component starts with " | ", so a package without a name gives a line that begins with
  // that separator, as in " | :a@none".
  for (const AddOnComponent& c : xml.scenery)
    text += " | " + c.name + ":" + c.path + "@" + (c.layer ? std::to_string(*c.layer) : "none");
  return text;
}

// The euro sign tells Windows-1252 from true ISO-8859-1: it is byte 0x80 in the first, while the
// second has a control character there.
const char kZurichUtf8[] = "Z\xC3\xBCrich \xE2\x82\xAC";  // "Zürich €"

// All rows hold the same text in different bytes, so they share one expected line. A UTF-8 mark
// beats a Windows-1252 declaration because the bytes then no longer start with "<?xml", and the
// parser goes by the mark.
TEST(ParseAddOnXmlTest, EncodingsByMarkThenDeclarationThenUtf8) {
  // The text stands in both the package name and a component name, so both ways of reading a value
  // are checked for each encoding.
  const std::string body = "<AddOn.Name>" + std::string(kZurichUtf8) + "</AddOn.Name>\r\n" +
                           Component("Scenery", "LSZH\\scenery", "", kZurichUtf8);
  const std::string utf8 = Document(body);
  const std::string expected = std::string(kZurichUtf8) + " | " + kZurichUtf8 + ":LSZH\\scenery@none";
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-8 without a declaration", Document(body, "")},
      {"UTF-8 declared", Document(body, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
      {"UTF-16 LE with its mark", Utf16(utf8, false)},
      {"UTF-16 BE with its mark", Utf16(utf8, true)},
      {"UTF-16 LE without a mark, declared",
       Utf16(Document(body, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), false, false)},
      {"a UTF-16 mark against a UTF-8 declaration",
       Utf16(Document(body, "<?xml version=\"1.0\" encoding=\"utf-8\"?>"), false)},
      {"a UTF-8 mark against a Windows-1252 declaration",
       "\xEF\xBB\xBF" + Document(body, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>")},
      {"Windows-1252 declared",
       Document("<AddOn.Name>Z\xFCrich \x80</AddOn.Name>" + Component("Scenery", "LSZH\\scenery", "", "Z\xFCrich \x80"),
                "<?xml version='1.0' encoding = 'Windows-1252' ?>")},
      {"ISO-8859-1 declared reads as Windows-1252",
       Document("<AddOn.Name>Z\xFCrich \x80</AddOn.Name>" + Component("Scenery", "LSZH\\scenery", "", "Z\xFCrich \x80"),
                "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")},
      {"an unknown encoding name reads as UTF-8", Document(body, "<?xml version=\"1.0\" encoding=\"x-mac-roman\"?>")},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.bytes), expected) << c.name;
}

// Among the layers that give none, "abc" and "2.5" are not whole numbers, 99999999999 exceeds the
// 32-bit limit of 2147483647, and -1 and -30 are numbers but negative. Layer 0 is kept, as only
// values below zero are refused.
TEST(ParseAddOnXmlTest, SceneryComponentsAndTheirLayers) {
  struct {
    const char* name;
    std::string body;
    std::string read;
  } cases[] = {
      {"only the Scenery category, in any case",
       "<AddOn.Name>EHAM</AddOn.Name>" + Component("Texture", "tex") + Component("Scenery", "a", "12", "A") +
           Component("SimObjects", "obj") + Component("scenery", "b", "3") + Component(" SCENERY ", "c") +
           Component("Effects", "fx"),
       "EHAM | A:a@12 | :b@3 | :c@none"},
      {"no scenery component", "<AddOn.Name>Aircraft</AddOn.Name>" + Component("SimObjects", "obj"), "Aircraft"},
      {"no name and no components", "", ""},
      {"layers that name no layer",
       Component("Scenery", "a", "abc") + Component("Scenery", "b", "-1") + Component("Scenery", "c", "-30") +
           Component("Scenery", "d", "2.5") + Component("Scenery", "e", "99999999999"),
       " | :a@none | :b@none | :c@none | :d@none | :e@none"},
      {"layer 0 and blanks around values",
       Component("Scenery", " \r\n D:\\Addons\\X\\scenery \t", " 0 ") + Component("Scenery", "f", "\n 7\n"),
       " | :D:\\Addons\\X\\scenery@0 | :f@7"},
      {"a component without a path or category",
       "<AddOn.Component><Category>Scenery</Category><Layer>4</Layer></AddOn.Component>"
       "<AddOn.Component><Path>p</Path></AddOn.Component>",
       " | :@4"},
      {"element names in any case, other elements and entities",
       "<addon.name>A &amp; B</addon.name><Description>x</Description>"
       "<ADDON.COMPONENT><CATEGORY>Scenery</CATEGORY><path>D:\\A&amp;B</path><layer>5</layer><Extra/>"
       "</ADDON.COMPONENT>",
       "A & B | :D:\\A&B@5"},
      {"the first of a repeated element counts",
       Component("Scenery", "a") + "<AddOn.Name>One</AddOn.Name><AddOn.Name>Two</AddOn.Name>", "One | :a@none"},
      {"components nested deeper are not the package's", "<Group>" + Component("Scenery", "deep") + "</Group>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(Document(c.body)), c.read) << c.name;
}

// The offsets count bytes from the start of the file. In the first row the two opening tags take
// 18 and 12 bytes, the x one and "</" two, which makes 33. The text that is not XML is 16 bytes
// long, and its error is placed at its end. The wording after "damaged: " is pugixml's own.
TEST(ParseAddOnXmlTest, WhyAFileCannotBeRead) {
  struct {
    const char* name;
    std::string bytes;
    std::string read;
  } cases[] = {
      {"a tag left open", "<SimBase.Document><AddOn.Name>x</SimBase.Document>",
       "error: the XML is damaged: Start-end tags mismatch at offset 33"},
      {"not XML", "PATH=D:\\Addons\r\n", "error: the XML is damaged: No document element found at offset 16"},
      {"empty", "", "error: the XML is damaged: No document element found at offset 0"},
      {"another root element", "<?xml version=\"1.0\"?><AddOn><Category>Scenery</Category></AddOn>",
       "error: its root element is <AddOn>, not <SimBase.Document>"},
      {"another type is still read",
       "<SimBase.Document Type=\"Mission\">" + Component("Scenery", "a") + "</SimBase.Document>", " | :a@none"},
  };
  // The bytes go in without Document around them, since the root element itself is what these rows
  // vary.
  for (const auto& c : cases) EXPECT_EQ(Read(c.bytes), c.read) << c.name;
}

}  // namespace
}  // namespace korvalin
