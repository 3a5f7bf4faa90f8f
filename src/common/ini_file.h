#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvalin {

// A line or name without the blanks (spaces and tabs) around it, as an INI line is read.
std::string_view TrimIniBlanks(std::string_view text);
// The name of a section line "[name]" (blanks around it allowed), up to the line's last
// ']'; nothing for any other line.
std::optional<std::string_view> IniSectionName(std::string_view line);

// Reads INI text the way the Windows private-profile functions do: section and key names
// match without regard to case, the first section of a name wins, values come trimmed and
// without enclosing quotes, and a section exists only when it holds a key.
class IniFile {
 public:
  explicit IniFile(std::string_view text);

  bool SectionExists(const std::string& section) const;
  std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  // "0x"/"0X" texts longer than two characters are hexadecimal; anything that is not a
  // whole 32-bit number gives the default.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const;

  // Every section name once, in the order of first appearance.
  const std::vector<std::string>& SectionNames() const { return names_; }

  static constexpr size_t kMaxValue = 2047;

 private:
  struct Key {
    std::string name;
    std::string value;
  };
  struct Section {
    std::vector<Key> keys;
  };
  const Section* Find(const std::string& section) const;

  std::vector<Section> sections_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, size_t> index_;  // upper-cased name -> first section
};

}  // namespace korvalin
