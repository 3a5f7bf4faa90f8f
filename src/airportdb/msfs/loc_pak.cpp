#include "airportdb/msfs/loc_pak.h"

#include <vector>

#include "airportdb/library/scenery_paths.h"
#include "airportdb/msfs/json_scan.h"
#include "airportdb/msfs/loc_pak_entries.h"
#include "common/ascii.h"
#include "common/error.h"
#include "common/listed_name.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

constexpr std::string_view kAirportKey = "AIRPORT";
constexpr std::string_view kKeyName = "TT:";
constexpr std::string_view kLiteralName = "$$:";
const char kFallbackLanguage[] = "en-US";
// The official packages whose texts airport records name, in the order they are read: a
// key in both takes the later one's text, as a later package overrides an earlier one.
const char* const kNamePackages[] = {"fs-base-genericairports", "fs-base"};
// fs-base's en-US file holds every text of the simulator, tens of megabytes; far more is
// no localisation file.
constexpr SizeLimit kLocPakLimit{256 * kMebibyte, "localisation file"};

// Takes from the scan only what ParseLocPak keeps: the package object, its Language and
// Strings, and of the strings the airport keys. The other texts are most of a file of tens
// of megabytes; they are checked, never copied. A key given twice counts as the JSON
// object holds it: the later one.
class LocPakEvents : public JsonEvents {
 public:
  void Key(int level, const JsonString& key) override {
    const Role parent = roles_.At(level - 1);
    const std::string_view text = key.View(scratch_);
    Role role = Role::Other;
    if (level == 1 && text == "LocalisationPackage") {
      role = Role::Package;
      package_ = {};
      stringsFound_ = false;
    } else if (parent == Role::Package && text == "Language") {
      role = Role::Language;
      package_.language.clear();
    } else if (parent == Role::Package && text == "Strings") {
      role = Role::Strings;
      package_.strings.clear();
      stringsFound_ = false;
    } else if (parent == Role::Strings && text.starts_with(kAirportKey)) {
      role = Role::Airport;
      airportKey_ = std::string(text);
      package_.strings.erase(airportKey_);
    }
    roles_.Set(level, role);
  }

  void Value(int level, JsonKind kind, const JsonString& text) override {
    roles_.Enter(level, kind);
    switch (roles_.At(level)) {
      case Role::Package: packageIsObject_ = kind == JsonKind::Object; break;
      case Role::Language:
        if (kind == JsonKind::String) package_.language = text.Decode();
        break;
      case Role::Strings: stringsFound_ = kind == JsonKind::Object; break;
      case Role::Airport:
        if (kind == JsonKind::String) package_.strings[airportKey_] = text.Decode();
        break;
      default: break;
    }
  }

  LocPak Result() {
    if (!packageIsObject_) return Broken("it holds no LocalisationPackage object");
    if (!stringsFound_) return Broken("its LocalisationPackage holds no Strings object");
    return std::move(package_);
  }

  static LocPak Broken(const char* why) {
    LocPak pak;
    pak.error = why;
    return pak;
  }

 private:
  enum class Role { Other, Package, Language, Strings, Airport };

  RolesByLevel<Role> roles_;
  LocPak package_;
  bool packageIsObject_ = false;
  bool stringsFound_ = false;
  std::string airportKey_;
  std::string scratch_;
};

}  // namespace

LocPak ParseLocPak(std::string_view bytes) {
  LocPakEvents events;
  if (ScanJson(bytes, events)) return events.Result();
  LocPakEntries entries = ReadLocPakEntries(bytes);
  if (entries.strings.empty()) return LocPakEvents::Broken("it is not JSON");
  LocPak pak;
  pak.language = std::move(entries.language);
  pak.strings = std::move(entries.strings);
  pak.damaged = true;
  pak.skipped = entries.skipped;
  return pak;
}

std::string AirportNameOf(std::string_view name, const LocalizedStrings& strings) {
  if (name.starts_with(kLiteralName)) return std::string(name.substr(kLiteralName.size()));
  if (!name.starts_with(kKeyName)) return std::string(name);
  const std::string key(name.substr(kKeyName.size()));
  auto found = strings.find(key);
  const size_t lastPart = key.rfind('.');
  if (found == strings.end() && lastPart != std::string::npos)
    found = strings.find(key.substr(0, lastPart + 1) + "tts");
  // A key without a text names nothing the pilot could read: the row then has no name, as
  // a record without one, rather than the key itself.
  return found == strings.end() ? std::string() : found->second;
}

namespace {

// A language tag names a file below the official folder: letters, digits and hyphens
// only, so that it cannot lead out of the package.
bool IsLanguageTag(const std::string& language) {
  if (language.empty() || language.size() > 35) return false;
  for (const char c : language)
    if (!(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

void Warn(AirportNames& names, const std::string& text) {
  names.warnings.push_back(EscapeForReport("Warning: " + text));
}

// Takes the airport texts of one file over those read before it. A file of a language the
// simulator does not ship may be missing: its names are then en-US's, nothing is lost.
void ReadLocPakFile(FileSystem& fs, const std::string& path, AirportNames& names, bool mayBeMissing) {
  if (!fs.IsFile(path)) {
    if (!mayBeMissing) Warn(names, "the airport names file " + path + " does not exist; its names are left out.");
    return;
  }
  LocPak pak;
  try {
    pak = WhileReading(path, [&] { return ParseLocPak(ReadFileWithin(fs, path, kLocPakLimit)); });
  } catch (const Error& e) {
    Warn(names, std::string(e.what()) + "; its airport names are left out.");
    return;
  }
  if (!pak.error.empty()) {
    // The table is still built, and says so: the stock airports then have no names.
    Warn(names, "the airport names file " + path + " cannot be read: " + pak.error +
                    "; its names are left out, and the airports it names have none in the table.");
    return;
  }
  if (pak.damaged)
    Warn(names, "the airport names file " + path + " is damaged (it is not JSON); its entries were read one by one: " +
                    std::to_string(pak.strings.size()) + " airport name(s) read, " + std::to_string(pak.skipped) +
                    " that cannot be read left out.");
  for (auto& [key, text] : pak.strings) names.strings.insert_or_assign(key, std::move(text));
}

void ReadLanguage(FileSystem& fs, const std::string& officialFolder, const std::string& language, AirportNames& names) {
  for (const char* package : kNamePackages)
    ReadLocPakFile(fs, JoinPath(JoinPath(officialFolder, package), language + ".locPak"), names,
                   !EqualNoCase(language, kFallbackLanguage));
}

}  // namespace

AirportNames LoadAirportNames(FileSystem& fs, const std::string& officialFolder, const std::string& language) {
  AirportNames names;
  // en-US first, the pilot's language over it: a key the language lacks keeps its en-US text.
  ReadLanguage(fs, officialFolder, kFallbackLanguage, names);
  if (!IsLanguageTag(language))
    Warn(names, "\"" + language + "\" is no language tag; airport names are read in " + kFallbackLanguage + ".");
  else if (!EqualNoCase(language, kFallbackLanguage))
    ReadLanguage(fs, officialFolder, language, names);
  return names;
}

}  // namespace korvalin
