/*
 * Parses the whole text once in the constructor and answers lookups from memory afterwards. A
 * header line opens a Section, and the key lines after it are appended there; lines before the
 * first header are dropped. Find leads from a name to its section, ReadString searches that
 * section's keys, and ReadInteger converts what ReadString returns.
 */
#include "common/ini_file.h"

#include <algorithm>

#include "common/ascii.h"
#include "common/number_text.h"
#include "common/text_lines.h"

namespace korvalin {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Unquote(std::string_view v) {
  // The size test keeps a lone quote, which is both front and back, from being stripped. One pair
  // goes, and the length cap applies to what is left.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v.substr(0, IniFile::kMaxValue));
}

}  // namespace

std::string_view TrimIniBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string_view> IniSectionName(std::string_view line) {
  line = TrimIniBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the last ']' is ignored, so "[a]b] x" names "a]b".
  return line.substr(1, close - 1);
}

IniFile::IniFile(std::string_view text) {
  Section* current = nullptr;
  for (const std::string& raw : SplitLines(text)) {
    const std::string_view line = TrimIniBlanks(raw);
    if (const std::optional<std::string_view> name = IniSectionName(line)) {
      sections_.emplace_back();
      // emplace leaves an existing entry alone, so a repeated section is stored but Find never
      // reaches its keys.
      if (index_.emplace(AsciiUpper(*name), sections_.size() - 1).second) names_.emplace_back(*name);
      // Taken anew after each emplace_back, since growth may move the sections.
      current = &sections_.back();
      continue;
    }
    if (!current || line.empty()) continue;
    size_t eq = line.find('=');
    Key key;
    // Without '=' the whole line becomes a key with an empty value, which still makes its section
    // exist.
    key.name = std::string(TrimIniBlanks(line.substr(0, eq)));
    if (eq != std::string_view::npos) key.value = Unquote(TrimIniBlanks(line.substr(eq + 1)));
    if (!key.name.empty()) current->keys.push_back(std::move(key));
  }
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
  auto it = index_.find(AsciiUpper(section));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

bool IniFile::SectionExists(const std::string& section) const {
  const Section* s = Find(section);
  // A header without keys is listed by SectionNames but does not exist here.
  return s && !s->keys.empty();
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  if (const Section* s = Find(section)) {
    for (const Key& k : s->keys)
      if (EqualNoCase(k.name, key)) return k.value;
  }
  return defaultValue;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const {
  const std::string text = ReadString(section, key, "");
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Eight digits take the whole 32 bits, the sign bit included.
    const std::optional<uint32_t> bits = ParseHex32(std::string_view(text).substr(2));
    // "0xFFFFFFFF" gives -1.
    return bits ? static_cast<int32_t>(*bits) : defaultValue;
  }
  return ParseInt32(text).value_or(defaultValue);
}

}  // namespace korvalin
