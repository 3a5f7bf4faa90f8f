/*
 * Checks how the text of an add-ons.cfg becomes a list of entries. One table pairs literal texts
 * with the entries expected of them, and Entries flattens what ParseAddOnsCfg returns to a string
 * an entry, so a whole result, its order included, is checked by comparing two vectors.
 */
#include "airportdb/library/addons_cfg.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// Only a label handed over with the text; the entries must carry it back in their file field.
const char kFile[] = "C:\\Users\\Pilot\\AppData\\Roaming\\Lockheed Martin\\Prepar3D v5\\add-ons.cfg";

// An entry on one line: kind, section, path, on or off, title.
std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> lines;
  for (const AddOnEntry& e : ParseAddOnsCfg(text, kFile)) {
    // Checked here because the strings leave the file out. ASSERT_EQ would not compile in its
    // place, since it returns without a value.
    EXPECT_EQ(e.file, kFile);
    // An empty path still leaves the blanks on both sides of it, hence the two in "package
    // Package.0  on 'Lost'"; an empty title adds nothing, so it looks the same as a missing one.
    lines.push_back(std::string(e.kind == AddOnEntryKind::Package ? "package " : "discovery ") + e.section + " " +
                    e.path + (e.active ? " on" : " off") + (e.title.empty() ? "" : " '" + e.title + "'"));
  }
  return lines;
}

// A label that is not plain digits, such as 1a or -1, yields no entry. [PACKAGE.0] repeats the
// name [Package.0], so D:\Second is dropped.
TEST(ParseAddOnsCfgTest, SectionsKeysAndValues) {
  struct {
    const char* name;
    std::string text;
    std::vector<std::string> entries;
  } cases[] = {
      {"as the simulator writes it",
       "[Package.0]\r\nPATH=D:\\Addons\\EHAM\r\nTITLE=EHAM Schiphol\r\nACTIVE=true\r\nREQUIRED=false\r\n\r\n"
       "[DiscoveryPath.0]\r\nPATH=E:\\More Addons\r\nTITLE=More\r\nACTIVE=false\r\n",
       {"package Package.0 D:\\Addons\\EHAM on 'EHAM Schiphol'",
        "discovery DiscoveryPath.0 E:\\More Addons off 'More'"}},
      {"a byte-order mark before the first section",
       "\xEF\xBB\xBF[Package.0]\nPATH=D:\\A\n",
       {"package Package.0 D:\\A on"}},
      {"section and key names in any case",
       "[package.1]\npath=D:\\A\nactive=FALSE\n[DISCOVERYPATH.2]\nPath=D:\\B\nActive=False\n",
       {"package package.1 D:\\A off", "discovery DISCOVERYPATH.2 D:\\B off"}},
      {"numbers with gaps and out of order count in file order",
       "[Package.7]\nPATH=D:\\Seven\n[Package.2]\nPATH=D:\\Two\n[Package.40]\nPATH=D:\\Forty\n",
       {"package Package.7 D:\\Seven on", "package Package.2 D:\\Two on", "package Package.40 D:\\Forty on"}},
      {"no ACTIVE, an empty one or another word: active",
       "[Package.0]\nPATH=D:\\A\n[Package.1]\nPATH=D:\\B\nACTIVE=\n[Package.2]\nPATH=D:\\C\nACTIVE=no\n"
       "[Package.3]\nPATH=D:\\D\nACTIVE= false \n",
       {"package Package.0 D:\\A on", "package Package.1 D:\\B on", "package Package.2 D:\\C on",
        "package Package.3 D:\\D off"}},
      {"other sections are passed over",
       "[General]\nPATH=D:\\G\n[Package]\nPATH=D:\\H\n[Package.]\nPATH=D:\\I\n[Package.1a]\nPATH=D:\\J\n"
       "[Packages.1]\nPATH=D:\\K\n[Package.-1]\nPATH=D:\\L\n[Package.3]\nPATH=D:\\M\n",
       {"package Package.3 D:\\M on"}},
      {"a section without keys names nothing",
       "[Package.0]\n\n[Package.1]\nPATH=D:\\B\n",
       {"package Package.1 D:\\B on"}},
      {"no PATH gives an empty one", "[Package.0]\nTITLE=Lost\n", {"package Package.0  on 'Lost'"}},
      {"the first section of a name wins",
       "[Package.0]\nPATH=D:\\First\n[Package.1]\nPATH=D:\\B\n[PACKAGE.0]\nPATH=D:\\Second\n",
       {"package Package.0 D:\\First on", "package Package.1 D:\\B on"}},
      {"quotes around a value are taken off",
       "[Package.0]\nPATH=\"D:\\My Addons\\EHAM\"\n",
       {"package Package.0 D:\\My Addons\\EHAM on"}},
      {"empty text", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Entries(c.text), c.entries) << c.name;
}

}  // namespace
}  // namespace korvalin
