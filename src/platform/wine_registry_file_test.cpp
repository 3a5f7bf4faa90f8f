/*
 * Checks RegistryFile against registry text held in memory. Two tests list key, name, type and
 * data in a table and hand it to one helper, which looks each row up through Find; the others
 * mostly assert that a lookup comes back empty. One sample text serves both the reading test and
 * the damage test, so a line changed in it can alter the results of either.
 */
#include "platform/wine_registry_file.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// A small system.reg in Wine's own form, with the escapes and types it writes.
const char kSystemReg[] =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1797415082\n"
    "#time=1dd8d43f060fa40\n"
    "\"EXE Path\"=\"C:\\\\Program Files (x86)\\\\Microsoft Games\\\\Flight Simulator 9\"\n"
    "\"LangID\"=dword:00000409\n"
    "@=\"default \\\"quoted\\\"\"\n"
    "\n"
    "[Software\\\\Z\\xfcrich\\\\Test] 1797415082\n"
    "\"Escaped\"=\"Z\\xfcrich \\x00e9t\\xe9\\xd83d\\xde00\"\n"
    "\"Raw\"=\"Z\xc3\xbcrich\"\n"
    "\"Octal\"=\"a\\11b\\0\"\n"
    "\"Letters\"=\"a\\tb\\nc\\\\d\"\n"
    "\"Expand\"=str(2):\"%ProgramData%\\\\Microsoft\"\n"
    "\"Multi\"=str(7):\"one\\0two\\0\"\n"
    "\"Binary\"=hex:01,02,\\\n"
    "  03,ff\n"
    "\"HexText\"=hex(2):43,00,3a,00,5c,00,fc,00,00,00\n"
    "\"HexDword\"=hex(4):09,04,00,00\n"
    "\"After\"=\"still read\"\r\n"
    "\n"
    "[Damaged] 0\n"
    "\"Cut\"=\"no closing quote\n"
    "\"BadDword\"=dword:0000040g\n"
    "\"LongDword\"=dword:123456789\n"
    "\"BadHex\"=hex:0z,01\n"
    "\"NoEquals\" \"x\"\n"
    "garbage line\n"
    "\"BadType\"=str(zz):\"x\"\n"
    "\"Good\"=\"kept\"\n"
    "[Unclosed key\n"
    "\"Lost\"=\"nowhere\"\n";

struct ValueCase {
  const char* key;
  const char* name;
  uint32_t type;
  // A std::string rather than a C string, because dword data contains NUL bytes: 0x409 is stored
  // low byte first as 09 04 00 00.
  std::string data;
};

template <size_t N>
void ExpectValues(const RegistryFile& file, const ValueCase (&cases)[N]) {
  for (const ValueCase& c : cases) {
    // Names the row in the failure output, since the assertions' own line numbers are the same for
    // every row.
    SCOPED_TRACE(std::string(c.key) + " / " + c.name);
    const auto value = file.Find(c.key, c.name);
    // Must stop here when nothing was found, as the next lines dereference the value. ASSERT_TRUE
    // leaves only this helper, so the remaining rows go unchecked while the calling test carries
    // on.
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->data, c.data);
  }
}

TEST(RegistryFileTest, ReadsWhatWineWrites) {
  const RegistryFile file{kSystemReg};
  EXPECT_TRUE(file.Win64());
  const char* fs9 = "software\\wow6432node\\microsoft\\microsoft games\\flight simulator\\9.0";
  const ValueCase cases[] = {
      {fs9, "EXE Path", kRegistryString, "C:\\Program Files (x86)\\Microsoft Games\\Flight Simulator 9"},
      {fs9, "langid", kRegistryDword, std::string("\x09\x04\0\0", 4)},
      {fs9, "@", kRegistryString, "default \"quoted\""},
      {fs9, "", kRegistryString, "default \"quoted\""},
      // \x escapes are UTF-16 units, a surrogate pair among them; the key's name too.
      {"Software\\Z\xc3\xbcrich\\Test", "Escaped", kRegistryString, "Z\xc3\xbcrich \xc3\xa9t\xc3\xa9\xf0\x9f\x98\x80"},
      {"\\Software\\Z\xc3\xbcrich\\Test\\", "Raw", kRegistryString, "Z\xc3\xbcrich"},
      {"Software\\Z\xc3\xbcrich\\Test", "Octal", kRegistryString, "a\tb"},
      {"Software\\Z\xc3\xbcrich\\Test", "Letters", kRegistryString, "a\tb\nc\\d"},
      {"Software\\Z\xc3\xbcrich\\Test", "Expand", kRegistryExpandString, "%ProgramData%\\Microsoft"},
      {"Software\\Z\xc3\xbcrich\\Test", "Multi", kRegistryMultiString, "one"},
      {"Software\\Z\xc3\xbcrich\\Test", "Binary", kRegistryBinary, "\x01\x02\x03\xff"},
      {"Software\\Z\xc3\xbcrich\\Test", "HexText", kRegistryExpandString, "C:\\\xc3\xbc"},
      {"Software\\Z\xc3\xbcrich\\Test", "HexDword", kRegistryDword, std::string("\x09\x04\0\0", 4)},
      {"Software\\Z\xc3\xbcrich\\Test", "After", kRegistryString, "still read"},
      {"Damaged", "Good", kRegistryString, "kept"},
  };
  // Escaped shows the surrogate arithmetic: d83d and de00 give 0x10000 + (0x3D << 10) + 0x200 =
  // 0x1F600, four bytes in UTF-8. In Octal, \11 is 9, a tab, and stops at the b, which is no octal
  // digit.
  ExpectValues(file, cases);
}

TEST(RegistryFileTest, PassesOverWhatItCannotRead) {
  const RegistryFile file{kSystemReg};
  // Each name fails at a different point: the g in BadDword is no hex digit, LongDword has nine
  // digits, and NoEquals has a blank where '=' must follow the name. Lost comes after a key line
  // without its ']', which ends the Damaged block but opens no key.
  for (const char* name : {"Cut", "BadDword", "LongDword", "BadHex", "NoEquals", "BadType", "Lost"})
    EXPECT_FALSE(file.Find("Damaged", name)) << name;
  EXPECT_FALSE(file.Find("Software\\Missing", "x"));
  EXPECT_FALSE(file.Find("Software\\Z\xc3\xbcrich", "Raw")) << "a parent key holds none of its child's values";
}

// Read as Wine reads the file: one key written in several blocks is one key, and a text
// ends at its first NUL however the NUL was written, so no reader sees more than the
// file system would open.
TEST(RegistryFileTest, BlocksOfOneKeyMergeAndTextsEndAtTheirNul) {
  // Raw takes its NUL from a one-character std::string, because a NUL inside the literal would end
  // the text there. In Hex, \x takes at most four digits, so \x0000 is the NUL and the D after it
  // is plain text.
  const RegistryFile file{
      "[Software\\\\A] 1\n\"First\"=\"one\"\n\"Both\"=\"early\"\n\n"
      "[Software\\\\B] 1\n\"First\"=\"other key\"\n\n"
      "[software\\\\a] 2\n\"Second\"=\"two\"\n\"Both\"=\"late\"\n\n"
      "[Software\\\\Nul] 1\n"
      "\"Escaped\"=\"C:\\\\FS9\\0\\\\..\\\\x\"\n"
      "\"Hex\"=\"C:\\\\FS9\\x0000D:\\\\x\"\n"
      "\"Typed\"=str(2):\"C:\\\\A\\0B\"\n"
      "\"HexText\"=hex(1):43,00,3a,00,00,00,44,00,00,00\n"
      "\"Raw\"=\"C:\\\\FS9" +
      std::string(1, '\0') + "\\\\x\"\n"};
  const ValueCase cases[] = {
      {"Software\\A", "First", kRegistryString, "one"},
      {"Software\\A", "Second", kRegistryString, "two"},
      {"Software\\A", "Both", kRegistryString, "late"},
      {"Software\\B", "First", kRegistryString, "other key"},
      {"Software\\Nul", "Escaped", kRegistryString, "C:\\FS9"},
      {"Software\\Nul", "Hex", kRegistryString, "C:\\FS9"},
      {"Software\\Nul", "Typed", kRegistryExpandString, "C:\\A"},
      {"Software\\Nul", "HexText", kRegistryString, "C:"},
      {"Software\\Nul", "Raw", kRegistryString, "C:\\FS9"},
  };
  ExpectValues(file, cases);
}

TEST(RegistryFileTest, Win32PrefixAndEmptyFiles) {
  const std::string win32 = "WINE REGISTRY Version 2\n#arch=win32\n[Software\\\\A] 1\n\"B\"=\"c\"\n";
  // Only a line starting with #arch=win64 ahead of the first key line sets the flag.
  EXPECT_FALSE(RegistryFile(win32).Win64());
  EXPECT_EQ(RegistryFile(win32).Find("software\\a", "b")->data, "c");
  // An "#arch" line inside a key is no statement about the prefix.
  EXPECT_FALSE(RegistryFile("[A] 1\n#arch=win64\n").Win64());
  // Cut or stray text: no crash, and no value made up from it.
  for (const char* text :
       {"", "\n", "\\", "[", "\"", "=hex:\\", "[A]\n\"x\"=\"cut", "[A]\n\"x\"=hex:0", "[A]\n\"y\"=hex:01,\\"}) {
    SCOPED_TRACE(text);
    const RegistryFile file{text};
    // The last text does yield a value, the byte 01 under y, since a wrapped line cut at the end
    // of the text keeps what was joined so far; x stays absent.
    EXPECT_FALSE(file.Find("A", "x"));
  }
}

}  // namespace
}  // namespace korvalin
