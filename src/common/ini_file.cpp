#include "common/ini_file.h"

#include <algorithm>

#include "common/ascii.h"
#include "common/number_text.h"
#include "common/text_lines.h"

namespace korvalin {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v.substr(0, IniFile::kMaxValue));
}

// "[name]" with the last ']' of the line; empty optional otherwise.
bool SectionHeader(std::string_view line, std::string_view& name) {
  if (line.empty() || line.front() != '[') return false;
  size_t close = line.rfind(']');
  if (close == std::string_view::npos) return false;
  name = line.substr(1, close - 1);
  return true;
}

std::optional<int32_t> ParseHex(const std::string& digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return static_cast<int32_t>(value);
}

}  // namespace

IniFile::IniFile(std::string_view text) {
  Section* current = nullptr;
  for (const std::string& raw : SplitLines(text)) {
    std::string_view line = Trim(raw);
    std::string_view name;
    if (SectionHeader(line, name)) {
      sections_.emplace_back();
      if (index_.emplace(AsciiUpper(name), sections_.size() - 1).second) names_.emplace_back(name);
      current = &sections_.back();
      continue;
    }
    if (!current || line.empty()) continue;
    size_t eq = line.find('=');
    Key key;
    key.name = std::string(Trim(line.substr(0, eq)));
    if (eq != std::string_view::npos) key.value = Unquote(Trim(line.substr(eq + 1)));
    if (!key.name.empty()) current->keys.push_back(std::move(key));
  }
}

const IniFile::Section* IniFile::Find(const std::string& section) const {
  auto it = index_.find(AsciiUpper(section));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

bool IniFile::SectionExists(const std::string& section) const {
  const Section* s = Find(section);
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
  std::optional<int32_t> value;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    value = ParseHex(text.substr(2));
  else
    value = ParseInt32(text);
  return value.value_or(defaultValue);
}

}  // namespace korvalin
