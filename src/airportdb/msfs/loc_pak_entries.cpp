#include "airportdb/msfs/loc_pak_entries.h"

#include "airportdb/msfs/json_scan.h"

namespace korvalin {
namespace {

constexpr std::string_view kAirportKey = "AIRPORT";
constexpr size_t kNone = std::string_view::npos;

// The end (past its closing quote) of the string whose opening quote is at `at`, or kNone
// when a line ends or the text ends first.
size_t StringEnd(std::string_view text, size_t at) {
  for (size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return i + 1;
    if (c == '\n' || c == '\r') return kNone;
    if (c == '\\') ++i;
  }
  return kNone;
}

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

// The one member of `{ <entry> }`, as the strict scan reads it.
class MemberEvents : public JsonEvents {
 public:
  void Key(int level, const JsonString& name) override {
    if (level == 1) key = name.Decode();
  }
  void Value(int level, JsonKind kind, const JsonString& value) override {
    if (level == 1 && kind == JsonKind::String) text = value.Decode();
  }
  std::string key;
  std::string text;
};

// Reads one entry, `"key": "text"`; false when it is no JSON member.
bool ReadMember(std::string_view entry, MemberEvents& member) {
  return ScanJson("{" + std::string(entry) + "}", member);
}

// Takes the entry from `key` (its opening quote) to `end`; one of another key is passed over
// unread, unless it is the language.
void TakeEntry(std::string_view text, size_t key, size_t end, LocPakEntries& out) {
  const std::string_view raw = text.substr(key + 1);
  const bool airport = raw.starts_with(kAirportKey);
  if (!airport && !raw.starts_with("Language\"")) return;
  MemberEvents member;
  if (!ReadMember(text.substr(key, end - key), member)) {
    if (airport) ++out.skipped;
    return;
  }
  if (airport)
    out.strings.insert_or_assign(std::move(member.key), std::move(member.text));
  else
    out.language = std::move(member.text);
}

// A string cut by its line's end, or an entry followed by more than a comma or a brace:
// counted when it is an airport entry, and the rest of its line passed over. Returns where
// the reading goes on.
size_t LoseLine(std::string_view text, size_t key, LocPakEntries& out) {
  if (text.substr(key + 1).starts_with(kAirportKey)) ++out.skipped;
  const size_t lineEnd = text.find('\n', key);
  return lineEnd == kNone ? text.size() : lineEnd + 1;
}

bool EndsAnEntry(std::string_view text, size_t at) {
  at = SkipBlanks(text, at);
  return at >= text.size() || std::string_view(",}\r\n").find(text[at]) != kNone;
}

}  // namespace

LocPakEntries ReadLocPakEntries(std::string_view bytes) {
  LocPakEntries out;
  size_t at = 0;
  while ((at = bytes.find('"', at)) != kNone) {
    const size_t keyEnd = StringEnd(bytes, at);
    if (keyEnd == kNone) {
      at = LoseLine(bytes, at, out);
      continue;
    }
    const size_t colon = SkipBlanks(bytes, keyEnd);
    if (colon >= bytes.size() || bytes[colon] != ':') {
      // A string that is no key: a text, or an airport key whose quotes went wrong.
      at = bytes.substr(at + 1).starts_with(kAirportKey) ? LoseLine(bytes, at, out) : keyEnd;
      continue;
    }
    const size_t text = SkipBlanks(bytes, colon + 1);
    if (text >= bytes.size() || bytes[text] != '"') {
      // A member whose value is no text: an object, an array, a number.
      at = keyEnd;
      continue;
    }
    const size_t textEnd = StringEnd(bytes, text);
    if (textEnd == kNone || !EndsAnEntry(bytes, textEnd)) {
      at = LoseLine(bytes, at, out);
      continue;
    }
    TakeEntry(bytes, at, textEnd, out);
    at = textEnd;
  }
  return out;
}

}  // namespace korvalin
