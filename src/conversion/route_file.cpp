#include "conversion/route_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "common/ascii.h"
#include "common/ini_file.h"
#include "common/number_text.h"
#include "common/text_lines.h"
#include "common/utf8.h"
#include "conversion/fltplan_file.h"
#include "platform/file_system.h"

namespace korvalin {
namespace {

// One [RTE.n] section: its keys, the first of a name counting, as in any INI file.
struct Entry {
  std::string section;                      // "[RTE.n]" as written, for the messages
  std::map<std::string, std::string> keys;  // upper-cased name -> value
};

struct RouteText {
  std::optional<std::string> origin;
  std::optional<std::string> destination;
  std::optional<std::string> cruise;
  std::map<long long, Entry> entries;  // by n
};

// A value quoted in a message, cut short: a line of a damaged file can be megabytes long.
std::string Quoted(const std::string& value) {
  constexpr size_t kShown = 40;
  return "\"" + (value.size() > kShown ? value.substr(0, kShown) + "..." : value) + "\"";
}

// A section's name in a message, cut short the same way.
std::string SectionText(std::string_view section) {
  constexpr size_t kShown = 40;
  return "[" + std::string(section.substr(0, kShown)) + (section.size() > kShown ? "...]" : "]");
}

void Keep(std::optional<std::string>& slot, std::string_view value) {
  if (!slot) slot = std::string(value);
}

// n of "RTE.n"; none when the section is no entry at all.
std::optional<long long> EntryNumber(const std::string& routePath, std::string_view section) {
  if (!StartsWithNoCase(section, "RTE.")) return std::nullopt;
  std::string_view digits = section.substr(4);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    ThrowNotAPlan(routePath, "its section " + SectionText(section) + " is not numbered");
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  const std::string limit = std::to_string(kMaxRouteEntry);
  if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
    ThrowNotAPlan(routePath, "its section " + SectionText(section) + " numbers a waypoint beyond " + limit);
  return std::stoll(std::string(digits));
}

Entry* StartEntry(RouteText& route, const std::string& routePath, std::string_view section, long long n) {
  auto [it, added] = route.entries.emplace(n, Entry{SectionText(section), {}});
  // Which of the two would be the fix meant is anyone's guess.
  if (!added)
    ThrowNotAPlan(routePath, "its sections " + it->second.section + " and " + SectionText(section) +
                                 " both number waypoint " + std::to_string(n));
  return &it->second;
}

RouteText ReadSections(const std::string& bytes, const std::string& routePath) {
  RouteText route;
  // Before the first section the airports are taken too: the files seen disagree on
  // whether they stand in [RTE].
  std::string section = "RTE";
  Entry* entry = nullptr;
  for (const std::string& raw : SplitLines(bytes)) {
    const std::string_view line = TrimIniBlanks(raw);
    if (const std::optional<std::string_view> bracketed = IniSectionName(line)) {
      const std::string_view name = TrimIniBlanks(*bracketed);
      section = AsciiUpper(name);
      const std::optional<long long> n = EntryNumber(routePath, name);
      entry = n ? StartEntry(route, routePath, name, *n) : nullptr;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string key = AsciiUpper(TrimIniBlanks(line.substr(0, eq)));
    const std::string_view value = TrimIniBlanks(line.substr(eq + 1));
    if (entry) {
      entry->keys.emplace(key, value);
    } else if (section == "RTE") {
      if (key == "ORIGIN_AIRPORT") Keep(route.origin, value);
      if (key == "DEST_AIRPORT") Keep(route.destination, value);
    } else if (section == "CDU" && key == "CRZ_ALT") {
      Keep(route.cruise, value);
    }
  }
  return route;
}

std::string RequireAirport(const std::string& routePath, const std::optional<std::string>& code, const char* end,
                           const char* key) {
  if (!code || code->empty()) ThrowNotAPlan(routePath, std::string("it names no ") + end + " airport (" + key + ")");
  return *code;
}

double RequireDegrees(const std::string& routePath, const Entry& entry, const std::string& name, const char* key,
                      const char* word) {
  const auto it = entry.keys.find(AsciiUpper(key));
  const std::string text = it == entry.keys.end() ? "" : it->second;
  const std::optional<double> degrees = ParseDecimal(text);
  if (!degrees)
    ThrowNotAPlan(routePath, "the " + std::string(word) + " of its waypoint " + Quoted(name) + " (" + entry.section +
                                 ") is " + Quoted(text) + ", not a number of degrees");
  return *degrees;
}

PlanFix ReadFix(const std::string& routePath, const Entry& entry, const std::string& name) {
  PlanFix fix;
  fix.name = name;
  const auto frequency = entry.keys.find("FREQUENCY");
  fix.hint = FrequencyHint(frequency == entry.keys.end() ? std::nullopt : std::optional(frequency->second));
  const auto airway = entry.keys.find("ROUTENAME");
  if (airway != entry.keys.end() && !EqualNoCase(airway->second, "DIRECT")) fix.airway = airway->second;
  fix.position.lat = RequireDegrees(routePath, entry, name, "Latitude", "latitude");
  fix.position.lon = RequireDegrees(routePath, entry, name, "Longitude", "longitude");
  // A latitude beyond the poles or a longitude beyond the date line is no place on earth,
  // yet would be written as one, and the simulator would fly to it.
  if (!(std::fabs(fix.position.lat) <= 90 && std::fabs(fix.position.lon) <= 180))
    ThrowNotAPlan(routePath,
                  "the position of its waypoint " + Quoted(name) + " (" + entry.section + ") is out of range");
  return fix;
}

// The fixes by n. An entry without a name is no fix, as a .fltplan line without one is
// not. A route may list its two airports as its first and last entries; every plan we
// write adds them itself, so there they are left out rather than flown to twice.
std::vector<PlanFix> ReadFixes(const std::string& routePath, const RouteText& route, const Plan& plan) {
  std::vector<PlanFix> fixes;
  for (const auto& [n, entry] : route.entries) {
    const auto name = entry.keys.find("NAME");
    if (name == entry.keys.end() || name->second.empty()) continue;
    fixes.push_back(ReadFix(routePath, entry, name->second));
  }
  if (!fixes.empty() && EqualNoCase(fixes.front().name, plan.departureCode)) fixes.erase(fixes.begin());
  if (!fixes.empty() && EqualNoCase(fixes.back().name, plan.destinationCode)) fixes.pop_back();
  return fixes;
}

std::string ReadCruise(const std::string& routePath, const std::optional<std::string>& cruise) {
  // The computer writes the key empty until the pilot enters a cruise altitude: the plan
  // then has none, and each writer leaves it out.
  if (!cruise || cruise->empty()) return "";
  if (!ParseInt32(*cruise))
    ThrowNotAPlan(routePath, "its cruise altitude (CRZ_ALT) is " + Quoted(*cruise) + ", not a number of feet");
  return *cruise;
}

}  // namespace

FixHint FrequencyHint(const std::optional<std::string>& frequency) {
  // A file without the key says nothing; the computer writes it empty for a fix that is
  // no radio station.
  if (!frequency) return FixHint::None;
  if (frequency->empty()) return FixHint::Waypoint;
  const std::optional<double> value = ParseDecimal(*frequency);
  if (!value) return FixHint::None;
  // The VOR band, in MHz, and the band NDBs use, in kHz: the two cannot be mistaken for
  // one another. A value in neither (a TACAN channel, a typo) tells nothing.
  constexpr double kVorLowest = 108.0;
  constexpr double kVorHighest = 117.95;
  constexpr double kNdbLowest = 190.0;
  constexpr double kNdbHighest = 1750.0;
  constexpr double kRounding = 0.0005;
  if (*value >= kVorLowest - kRounding && *value <= kVorHighest + kRounding) return FixHint::Vor;
  if (*value >= kNdbLowest - kRounding && *value <= kNdbHighest + kRounding) return FixHint::Ndb;
  return FixHint::None;
}

Plan ParseRoute(const std::string& bytes, const std::string& routePath) {
  // The text ends at a NUL, which no plan holds: without this check a binary file would
  // pass for a plan as long as its first NUL.
  if (bytes.find('\0') != std::string::npos) ThrowNotAPlan(routePath, "it is not a text file");
  // An empty file names no airport either, but saying so would send the pilot looking for
  // a key in a file that holds nothing.
  if (TrimBlanksAndControls(bytes).empty()) ThrowNotAPlan(routePath, "it is empty");
  const RouteText route = ReadSections(bytes, routePath);
  Plan plan;
  plan.departureCode = RequireAirport(routePath, route.origin, "departure", "ORIGIN_AIRPORT");
  plan.destinationCode = RequireAirport(routePath, route.destination, "destination", "DEST_AIRPORT");
  plan.cruise = ReadCruise(routePath, route.cruise);
  plan.fixes = ReadFixes(routePath, route, plan);
  // A well-formed UTF-8 file is taken as such; any other is 8-bit Windows text, as the
  // .fltplan is. Plain ASCII is both.
  plan.text = Utf8CutWithin(bytes, bytes.size()) ? PlanText::Utf8 : PlanText::Windows1252;
  return plan;
}

Plan ReadRouteFile(FileSystem& fs, const std::string& routePath) {
  return ParseRoute(ReadFileWithin(fs, routePath, kPlanFileLimit), routePath);
}

}  // namespace korvalin
