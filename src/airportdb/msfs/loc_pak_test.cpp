/*
 * Checks the path of an airport name from the bytes of a .locPak to the text shown for a record.
 * ParseLocPak is tried on whole, broken and oddly shaped files, AirportNameOf on the forms a name
 * can take, and LoadAirportNames on files laid out in memory. The loader's tests rest on its
 * reading order, en-US before the pilot's language and the generic airports before fs-base, which
 * decides both the text that wins and the order of the warnings.
 */
#include "airportdb/msfs/loc_pak.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// Both arguments go in as they stand, unescaped, so a caller writes `strings` as JSON members and
// can put damage into them.
std::string Pak(const std::string& language, const std::string& strings) {
  return R"({"LocalisationPackage": {"Language": ")" + language + R"(", "Strings": {)" + strings + "}}}";
}

TEST(ParseLocPakTest, KeepsTheLanguageAndTheAirportTexts) {
  // Airport keys count only directly inside LocalisationPackage's Strings, so the same layout
  // under "Other" gives nothing. The entries with a number and an object as their value are
  // dropped without making the file an error.
  const std::string bytes =
      "\xEF\xBB\xBF"
      R"({
    "Other": {"Strings": {"AIRPORTXX.ZZZZ.name": "not the package's"}},
    "LocalisationPackage": {
      "Language": "de-DE",
      "Version": 3,
      "Strings": {
        "AIRPORT0D.00AK.name": "Lowell Field",
        "AIRPORT0D.00AK.city": "Anchor Point",
        "AIRPORTED.EDDM.name": "M\u00fcnchen \"Franz Josef Strau\u00df\"",
        "RUNWAY.name": "not an airport's",
        "airport0d.lower.name": "the prefix is upper case",
        "AIRPORTED.NUMBER.name": 17,
        "AIRPORTED.NESTED.name": {"name": "no text"}
      }
    }
  })";
  const LocPak pak = ParseLocPak(bytes);
  EXPECT_EQ(pak.error, "");
  EXPECT_EQ(pak.language, "de-DE");
  const LocalizedStrings expected = {
      {"AIRPORT0D.00AK.name", "Lowell Field"},
      {"AIRPORT0D.00AK.city", "Anchor Point"},
      {"AIRPORTED.EDDM.name", "M\xC3\xBCnchen \"Franz Josef Strau\xC3\x9F\""},
  };
  EXPECT_EQ(pak.strings, expected);
}

TEST(ParseLocPakTest, BrokenFilesGiveAnErrorAndNothingElse) {
  // The first four are no JSON, and reading them entry by entry finds no airport text either; the
  // other five are JSON of the wrong shape. The cut at 60 bytes falls just after the `"A` that
  // opens the first airport key.
  struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"a byte-order mark alone", "\xEF\xBB\xBF"},
      {"cut short", Pak("de-DE", R"("AIRPORTED.EDDM.name": "M)").substr(0, 60)},
      {"text that is not UTF-8", Pak("de-DE", "\"AIRPORTED.EDDM.name\": \"M\xFCnchen\"")},
      {"an array", "[1, 2]"},
      {"no package object", R"({"Language": "de-DE", "Strings": {"AIRPORTED.EDDM.name": "x"}})"},
      {"a package that is no object", R"({"LocalisationPackage": "de-DE"})"},
      {"no strings", R"({"LocalisationPackage": {"Language": "de-DE"}})"},
      {"strings that are no object", R"({"LocalisationPackage": {"Language": "de-DE", "Strings": ["x"]}})"},
  };
  for (const auto& c : cases) {
    const LocPak pak = ParseLocPak(c.bytes);
    EXPECT_NE(pak.error, "") << c.what;
    // Several of these files do give "de-DE" before they fail; the error is returned in a fresh
    // LocPak, so that language must not come through.
    EXPECT_EQ(pak.language, "") << c.what;
    EXPECT_TRUE(pak.strings.empty()) << c.what;
  }
  // A language that is no text names none; the strings still count.
  const LocPak noLanguage = ParseLocPak(R"({"LocalisationPackage": {"Language": 7, "Strings": {"AIRPORTA": "a"}}})");
  // Only a string value fills the language, and only the package and its Strings must be objects,
  // so the 7 is no error.
  EXPECT_EQ(noLanguage.error, "");
  EXPECT_EQ(noLanguage.language, "");
  EXPECT_EQ(noLanguage.strings, (LocalizedStrings{{"AIRPORTA", "a"}}));
}

TEST(AirportNameOfTest, KeysLiteralsAndPlainNames) {
  const LocalizedStrings strings = {
      {"AIRPORTED.EDDM.name", "M\xC3\xBCnchen"},
      {"AIRPORTED.EDDF.tts", "Frankfurt Main"},
      {"AIRPORTED.EDDH.name", "Hamburg"},
      {"AIRPORTED.EDDH.tts", "Hamburg spoken"},
      {"AIRPORTLONE", "no dot"},
  };
  // The fallback swaps what follows the last dot: `AIRPORTED.EDDF.text` is missing, so
  // `AIRPORTED.EDDF.tts` is looked up. AIRPORTNONE has no dot and so gets no second lookup. The
  // prefixes are case-sensitive, and what follows `$$:` is never looked up, even when it starts
  // with `TT:`.
  struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {"TT:AIRPORTED.EDDM.name", "M\xC3\xBCnchen"},
      {"TT:AIRPORTED.EDDH.name", "Hamburg"},  // the key itself before its .tts
      {"TT:AIRPORTED.EDDF.name", "Frankfurt Main"},
      {"TT:AIRPORTED.EDDF.text", "Frankfurt Main"},
      {"TT:AIRPORTED.EDDB.name", ""},  // neither the key nor its .tts
      {"TT:AIRPORTLONE", "no dot"},
      {"TT:AIRPORTNONE", ""},
      {"TT:", ""},
      {"$$:Flugplatz Bienenfarm", "Flugplatz Bienenfarm"},
      {"$$:TT:AIRPORTED.EDDM.name", "TT:AIRPORTED.EDDM.name"},
      {"$$:", ""},
      {"Wien-Schwechat", "Wien-Schwechat"},
      {"tt:AIRPORTED.EDDM.name", "tt:AIRPORTED.EDDM.name"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AirportNameOf(c.name, strings), c.expected) << c.name;
}

// The expected warnings quote these paths, so they must be spelled just as LoadAirportNames joins
// folder, package and file name.
const char kOfficial[] = "D:\\MSFS\\Official\\OneStore";
const char kBaseEn[] = "D:\\MSFS\\Official\\OneStore\\fs-base\\en-US.locPak";
const char kGenericEn[] = "D:\\MSFS\\Official\\OneStore\\fs-base-genericairports\\en-US.locPak";
const char kBaseDe[] = "D:\\MSFS\\Official\\OneStore\\fs-base\\de-DE.locPak";
const char kGenericDe[] = "D:\\MSFS\\Official\\OneStore\\fs-base-genericairports\\de-DE.locPak";

class LoadAirportNamesTest : public testing::Test {
 protected:
  // Each key tests one step of the order: `both` and `lang` stand in three files each, `gen` in
  // the two generic ones, `base` and `onlyEn` in a single en-US file.
  void AddAll() {
    fs.AddFile(kGenericEn, Pak("en-US", R"("AIRPORTA.gen": "A generic", "AIRPORTA.both": "A generic both",
                                           "AIRPORTA.onlyEn": "only in en-US")"));
    fs.AddFile(kBaseEn, Pak("en-US", R"("AIRPORTA.base": "A base", "AIRPORTA.both": "A base both",
                                        "AIRPORTA.lang": "en-US")"));
    fs.AddFile(kGenericDe, Pak("de-DE", R"("AIRPORTA.gen": "A allgemein", "AIRPORTA.lang": "de-DE allgemein")"));
    fs.AddFile(kBaseDe, Pak("de-DE", R"("AIRPORTA.both": "A Basis beide", "AIRPORTA.lang": "de-DE")"));
  }
  MemoryFileSystem fs;
};

// The pilot's language over en-US, fs-base over the generic airports in each.
TEST_F(LoadAirportNamesTest, TheLanguageOverEnglishAndTheBaseOverTheGenericAirports) {
  AddAll();
  const AirportNames names = LoadAirportNames(fs, kOfficial, "de-DE");
  EXPECT_EQ(names.warnings, std::vector<std::string>{});
  // Later files overwrite earlier ones: `both` goes from "A generic both" to "A base both" to "A
  // Basis beide", and `lang` from "en-US" to "de-DE allgemein" to "de-DE".
  const LocalizedStrings expected = {
      {"AIRPORTA.gen", "A allgemein"}, {"AIRPORTA.both", "A Basis beide"}, {"AIRPORTA.onlyEn", "only in en-US"},
      {"AIRPORTA.base", "A base"},     {"AIRPORTA.lang", "de-DE"},
  };
  EXPECT_EQ(names.strings, expected);

  // The tag is compared with en-US without regard to case, so "en-us" starts no second round of
  // reading.
  const AirportNames english = LoadAirportNames(fs, kOfficial, "en-us");
  EXPECT_EQ(english.warnings, std::vector<std::string>{});
  EXPECT_EQ(english.strings.at("AIRPORTA.both"), "A base both");
  EXPECT_EQ(english.strings.at("AIRPORTA.lang"), "en-US");

  // A language the simulator does not ship has no files: its names are en-US's, unremarked.
  const AirportNames unshipped = LoadAirportNames(fs, kOfficial, "nb-NO");
  EXPECT_EQ(unshipped.warnings, std::vector<std::string>{});
  EXPECT_EQ(unshipped.strings.at("AIRPORTA.lang"), "en-US");
}

TEST_F(LoadAirportNamesTest, MissingOrBrokenFilesAreWarningsAndTheOthersStillCount) {
  AddAll();
  // Takes the place of the good file from AddAll. It ends before any entry, so nothing can be
  // saved from it.
  fs.AddFile(kBaseDe, "{\"LocalisationPackage\": ");
  fs.Lock(kGenericEn);
  const AirportNames names = LoadAirportNames(fs, kOfficial, "de-DE");
  // Must stop the test when it fails, as the lines below index both warnings. They come in reading
  // order: generic en-US first, fs-base de-DE last.
  ASSERT_EQ(names.warnings.size(), 2u);
  EXPECT_NE(names.warnings[0].find(kGenericEn), std::string::npos) << names.warnings[0];
  EXPECT_NE(names.warnings[1].find(kBaseDe), std::string::npos) << names.warnings[1];
  EXPECT_NE(names.warnings[1].find("not JSON"), std::string::npos) << names.warnings[1];
  EXPECT_EQ(names.strings.at("AIRPORTA.gen"), "A allgemein");
  // With fs-base's de-DE file lost, each key falls back to the last file read that holds it:
  // en-US's fs-base for `both`, the generic de-DE file for `lang`. `onlyEn` stood in the locked
  // file alone and is gone.
  EXPECT_EQ(names.strings.at("AIRPORTA.both"), "A base both");
  EXPECT_EQ(names.strings.at("AIRPORTA.lang"), "de-DE allgemein");
  EXPECT_EQ(names.strings.count("AIRPORTA.onlyEn"), 0u);

  // Without en-US's files nothing names the airports; the missing files of the language are
  // no further news.
  MemoryFileSystem empty;
  const AirportNames none = LoadAirportNames(empty, kOfficial, "fr-FR");
  // One for each package's en-US file; the two fr-FR files may be missing without a word.
  EXPECT_EQ(none.warnings.size(), 2u);
  EXPECT_TRUE(none.strings.empty());
}

// One bad byte or a stray comma in fs-base's file costs the entries it touches, not the
// file; a file with no entry left is damaged as a whole, and the report says its airports
// have no names in the table.
TEST_F(LoadAirportNamesTest, ADamagedFileKeepsItsWellFormedEntries) {
  // The bad byte and the doubled comma each make the whole text no JSON. Read one by one, `bad` is
  // refused for its byte, while `also` ends at the first comma and is kept.
  fs.AddFile(kBaseEn,
             Pak("en-US", "\"AIRPORTA.good\": \"Good\",\n\"AIRPORTA.bad\": \"B\xFF\",\n\"AIRPORTA.also\": \"Also\",,"));
  // A bare entry without braces, and its text is bad: no name is left, so the file gives an error
  // rather than counting as damaged.
  fs.AddFile(kGenericEn, "\"AIRPORTA.gone\": \"G\xFF\"");
  const AirportNames names = LoadAirportNames(fs, kOfficial, "en-US");
  EXPECT_EQ(names.strings, (LocalizedStrings{{"AIRPORTA.good", "Good"}, {"AIRPORTA.also", "Also"}}));
  // The generic file's warning comes first because it is read first, though it was added second.
  // Asking for en-US reads each file once, so neither is reported twice.
  EXPECT_EQ(names.warnings,
            (std::vector<std::string>{
                std::string("Warning: the airport names file ") + kGenericEn +
                    " cannot be read: it is not JSON; its names are left out, and the airports it names have none "
                    "in the table.",
                std::string("Warning: the airport names file ") + kBaseEn +
                    " is damaged (it is not JSON); its entries were read one by one: 2 airport name(s) read, 1 that "
                    "cannot be read left out."}));
}

// The language names a file in the package folders: one that could lead elsewhere is not
// used, and the names are read in en-US alone.
TEST_F(LoadAirportNamesTest, ALanguageThatIsNoTagReadsEnglishOnly) {
  AddAll();
  // Stands where the tag `..\x` would lead from fs-base; without the tag check its "elsewhere"
  // would replace the en-US text.
  fs.AddFile("D:\\MSFS\\Official\\OneStore\\fs-base\\..\\x.locPak", Pak("x", R"("AIRPORTA.lang": "elsewhere")"));
  // One fails for its dots and backslash, one for being empty, one for a line break after an
  // otherwise good tag.
  for (const char* language : {"..\\x", "", "de-DE\n"}) {
    const AirportNames names = LoadAirportNames(fs, kOfficial, language);
    ASSERT_EQ(names.warnings.size(), 1u) << language;
    EXPECT_EQ(names.strings.at("AIRPORTA.lang"), "en-US") << language;
    // The warning quotes the tag, so the line break in the last one must be escaped for the
    // warning to stay on one line.
    EXPECT_EQ(names.warnings[0].find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace korvalin
