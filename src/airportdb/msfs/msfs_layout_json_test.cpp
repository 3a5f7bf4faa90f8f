#include "airportdb/msfs/msfs_layout_json.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// A layout.json listing `paths`, each a JSON string as written in the file.
std::string Layout(const std::vector<std::string>& paths) {
  std::string text = "{\r\n  \"content\": [";
  for (size_t i = 0; i < paths.size(); ++i)
    text += std::string(i ? "," : "") + "\r\n    {\"path\": " + paths[i] +
            ", \"size\": 1200, \"date\": 132408483334580637}";
  return text + "\r\n  ]\r\n}\r\n";
}

// The result on one line: the BGL files, "encrypted" when it is, then each refusal.
std::string Read(const std::string& bytes) {
  const LayoutJson layout = ParseLayoutJson(bytes);
  if (!layout.error.empty()) return "error: " + layout.error;
  std::string text;
  for (const std::string& file : layout.bglFiles) text += (text.empty() ? "" : " ") + file;
  if (layout.encrypted) text += " encrypted";
  for (const RefusedEntry& r : layout.refused) text += " | " + r.path + ": " + r.reason;
  return text;
}

TEST(ParseLayoutJsonTest, BglFilesInFileOrderAndTheEncryptedMark) {
  struct {
    const char* name;
    std::vector<std::string> paths;
    const char* read;
  } cases[] = {
      {"only .bgl entries, in any case, in file order",
       {R"("scenery/0000/ATX00000.bgl")", R"("manifest.json")", R"("scenery/world/Airport.BGL")", R"("texture/a.dds")",
        R"("scenery/z.bglx")"},
       "scenery/0000/ATX00000.bgl scenery/world/Airport.BGL"},
      {"an .fsarchive marks the package encrypted; its plain BGL files are still listed",
       {R"("scenery/plain.bgl")", R"("scenery/airport.FSARCHIVE")"},
       "scenery/plain.bgl encrypted"},
      {"JSON escapes are read", {R"("scenery\/a\u002Ebgl")"}, "scenery/a.bgl"},
      {"names of non-ASCII letters are kept", {"\"scenery/Z\xC3\xBCrich.bgl\""}, "scenery/Z\xC3\xBCrich.bgl"},
      {"a path without a folder", {R"("top.bgl")"}, "top.bgl"},
      {"a lone dot stays in the package", {R"("./scenery/./.a.bgl")"}, "./scenery/./.a.bgl"},
      {"no entries", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(Layout(c.paths)), c.read) << c.name;
}

// The file comes from whoever made the package: a listed path must not lead the reader to
// a file outside it, nor to a device.
TEST(ParseLayoutJsonTest, PathsThatWouldLeaveThePackageAreRefused) {
  struct {
    const char* path;  // as written in the file
    const char* reason;
  } cases[] = {
      {R"("../other/x.bgl")", "holds a step of dots (\"..\")"},
      {R"("scenery/../../x.bgl")", "holds a step of dots (\"..\")"},
      {R"("scenery/.../x.bgl")", "holds a step of dots (\"..\")"},
      {R"("scenery/.. /x.bgl")", "holds a step of dots (\"..\")"},
      {R"("/etc/x.bgl")", "is absolute"},
      {R"("C:/Windows/x.bgl")", "holds a colon (a drive or a stream)"},
      {R"("C:x.bgl")", "holds a colon (a drive or a stream)"},
      {R"("scenery/a.bgl:stream.bgl")", "holds a colon (a drive or a stream)"},
      {R"("scenery\\..\\..\\x.bgl")", "holds a backslash"},
      {R"("\\\\server\\share\\x.bgl")", "holds a backslash"},
      {R"("scenery/a\nb.bgl")", "holds a control character"},
      {R"("scenery/a\u001b[2J.bgl")", "holds a control character"},
      {R"("scenery/a\u009b.bgl")", "holds a control character"},
      {R"("scenery/a\u007f.bgl")", "holds a control character"},
      {R"("scenery/CON.bgl")", "names a device"},
      {R"("scenery/nul .bgl")", "names a device"},
      {R"("com1/x.bgl")", "names a device"},
      {R"("scenery/LPT9.x.bgl")", "names a device"},
      {R"(".bgl")", ""},  // a name of its own, not a step
  };
  for (const auto& c : cases) {
    const LayoutJson layout = ParseLayoutJson(Layout({c.path, R"("scenery/good.bgl")"}));
    ASSERT_TRUE(layout.error.empty()) << c.path;
    const std::vector<std::string> good = {"scenery/good.bgl"};
    if (*c.reason == '\0') {
      EXPECT_TRUE(layout.refused.empty()) << c.path;
      continue;
    }
    EXPECT_EQ(layout.bglFiles, good) << c.path;
    ASSERT_EQ(layout.refused.size(), 1u) << c.path;
    EXPECT_EQ(layout.refused[0].reason, std::string("the path ") + c.reason) << c.path;
  }
  // Names that only look like the refused ones stay.
  EXPECT_EQ(Read(Layout(
                {R"("scenery/..a.bgl")", R"("scenery/CONSOLE.bgl")", R"("scenery/COM.bgl")", R"("scenery/./a.bgl")"})),
            "scenery/..a.bgl scenery/CONSOLE.bgl scenery/COM.bgl scenery/./a.bgl");
}

TEST(ParseLayoutJsonTest, EntriesWithoutAPathAreRefusedAndTheRestRead) {
  EXPECT_EQ(Read(R"({"content":[{"size":3},"x.bgl",{"path":7},{"path":"a.bgl"},{"path":""}]})"),
            "a.bgl | : entry 1 of \"content\" has no path | : entry 2 of \"content\" has no path"
            " | : entry 3 of \"content\" has no path");
  EXPECT_EQ(Read(R"({"content":[{"path":".bgl"},{"path":"/.bgl"}]})"), ".bgl | /.bgl: the path is absolute");
}

TEST(ParseLayoutJsonTest, ByteOrderMarkAndBrokenFiles) {
  struct {
    const char* name;
    std::string bytes;
    const char* read;
  } cases[] = {
      {"a byte-order mark", "\xEF\xBB\xBF{\"content\":[{\"path\":\"a.bgl\"}]}", "a.bgl"},
      {"cut short", R"({"content":[{"path":"a.bgl"})", "error: it is not JSON"},
      {"empty", "", "error: it is not JSON"},
      {"not UTF-8", "{\"content\":[{\"path\":\"Z\xFCrich.bgl\"}]}", "error: it is not JSON"},
      {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{\"content\":[]}", "error: it is not JSON"},
      {"a list at the top", R"([{"path":"a.bgl"}])", "error: it holds no list \"content\""},
      {"content not a list", R"({"content":{"path":"a.bgl"}})", "error: it holds no list \"content\""},
      {"no content", R"({"Content":[]})", "error: it holds no list \"content\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.bytes), c.read) << c.name;
}

}  // namespace
}  // namespace korvalin
