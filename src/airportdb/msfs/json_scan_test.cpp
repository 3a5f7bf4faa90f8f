#include "airportdb/msfs/json_scan.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace korvalin {
namespace {

// The events on one line: "k1:name" for a key, "s1:text" for a string (decoded), "o0" and
// "a0" for a container opening, "e0" for one closing, "n", "b" or "#" for a null, a
// boolean or a number, each with its level.
class Recorder : public JsonEvents {
 public:
  void Key(int level, const JsonString& key) override { Add("k" + std::to_string(level) + ":" + key.Decode()); }
  void Value(int level, JsonKind kind, const JsonString& text) override {
    const std::string at = std::to_string(level);
    switch (kind) {
      case JsonKind::Null: Add("n" + at); break;
      case JsonKind::Boolean: Add("b" + at); break;
      case JsonKind::Number: Add("#" + at); break;
      case JsonKind::String: Add("s" + at + ":" + text.Decode()); break;
      case JsonKind::Object: Add("o" + at); break;
      case JsonKind::Array: Add("a" + at); break;
    }
  }
  void End(int level) override { Add("e" + std::to_string(level)); }

  std::string events;

 private:
  void Add(const std::string& event) { events += (events.empty() ? "" : " ") + event; }
};

TEST(ScanJsonTest, ReportsKeysValuesAndLevelsInTextOrder) {
  struct {
    const char* text;
    const char* events;
  } cases[] = {
      {R"({"a": [1, "x", {"b": null}], "c": {}})", "o0 k1:a a1 #2 s2:x o2 k3:b n3 e2 e1 k1:c o1 e1 e0"},
      {R"("top")", "s0:top"},
      {"[[[]]]", "a0 a1 a2 e2 e1 e0"},
      {R"(["\u00fc\"\/\\\n", "\ud83d\ude00"])", "a0 s1:\xC3\xBC\"/\\\n s1:\xF0\x9F\x98\x80 e0"},
      {R"({"k\u0041y": true})", "o0 k1:kAy b1 e0"},
  };
  for (const auto& c : cases) {
    Recorder recorder;
    EXPECT_TRUE(ScanJson(c.text, recorder)) << c.text;
    EXPECT_EQ(recorder.events, c.events) << c.text;
  }
}

// What ScanJson accepts, nlohmann_json must accept, and the other way round: the readers
// built on it promise the same answer for a broken file as the library would give.
TEST(ScanJsonTest, AcceptsExactlyWhatTheLibraryAccepts) {
  const std::string texts[] = {
      // accepted
      "{}",
      " \t\r\n[] ",
      "0",
      "-0",
      "-12.5e+3",
      "1E-400",
      "123456789012345678901234567890",
      R"("a\u0000b")",
      "\xEF\xBB\xBF{}",
      std::string("{}\0trailing", 11),
      "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF\"",
      "\"\x7F\"",
      R"({"a":1,"a":2})",
      "[true,false,null]",
      // refused
      "",
      "\xEF\xBB\xBF",
      "\xEF\xBB{}",
      "\xEF\xBB\xBF\xEF\xBB\xBF{}",
      std::string("\0{}", 3),
      "{",
      "[1,]",
      "{\"a\"}",
      "{\"a\":}",
      "{,}",
      "[1 2]",
      "{} {}",
      "01",
      "1.",
      ".5",
      "1e",
      "-",
      "+1",
      "1e999",
      "-1e999",
      std::string(400, '9'),
      "tru",
      "nul",
      "nullx",
      "True",
      "\"\x01\"",
      "\"\xC0\xAF\"",
      "\"\xE0\x80\xAF\"",
      "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xF5\x80\x80\x80\"",
      "\"\x80\"",
      "\"\xC3\"",
      R"("\ud800")",
      R"("\udc00")",
      R"("\ud800\u0041")",
      R"("\ud800x")",
      R"("\x")",
      R"("\u12G4")",
      R"("\u12")",
      "\"open",
      "'a'",
      "/* c */ {}",
      "[\"a\" : 1]",
      "{\"a\" 1}",
      "{1: 2}",
  };
  for (const std::string& text : texts) {
    Recorder recorder;
    EXPECT_EQ(ScanJson(text, recorder), nlohmann::json::accept(text)) << text;
  }
}

TEST(ScanJsonTest, DeepNestingNeedsNoStackFrames) {
  Recorder recorder;
  EXPECT_TRUE(ScanJson(std::string(1000000, '[') + std::string(1000000, ']'), recorder));
  EXPECT_FALSE(ScanJson(std::string(1000000, '['), recorder));
}

}  // namespace
}  // namespace korvalin
