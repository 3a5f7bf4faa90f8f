#include "window/settings_store.h"

#include "common/ascii.h"
#include "common/error.h"
#include "common/ini_file.h"
#include "common/text_lines.h"
#include "platform/file_system.h"

namespace korvalin {

std::string PackagesSettingKey(Sim sim) { return AsciiUpper(SimulatorOf(sim).id) + "Packages"; }

namespace {

// A line without "=" is a key with an empty value to the reader, so it is the key's line
// here too; else a written value would stand behind it and never be read.
bool IsKeyLine(const std::string& line, const std::string& key) {
  return EqualNoCase(TrimIniBlanks(std::string_view(line).substr(0, line.find('='))), key);
}

// Sets the key in the first section of that name, as the private-profile functions do:
// an existing key is replaced where it stands, a new one follows the section's last
// entry, a missing section is added at the end.
void SetKey(Lines& lines, const std::string& section, const std::string& key, const std::string& value) {
  const std::string entry = key + "=" + value;
  auto isSection = [&](const std::string& line) {
    const std::optional<std::string_view> name = IniSectionName(line);
    return name && EqualNoCase(*name, section);
  };
  size_t i = 0;
  while (i < lines.size() && !isSection(lines[i])) ++i;
  if (i == lines.size()) {
    if (!lines.empty() && !TrimIniBlanks(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
    return;
  }
  size_t insertAt = i + 1;
  for (size_t j = i + 1; j < lines.size() && !IniSectionName(lines[j]); ++j) {
    if (IsKeyLine(lines[j], key)) {
      lines[j] = entry;
      return;
    }
    if (!TrimIniBlanks(lines[j]).empty()) insertAt = j + 1;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
}

}  // namespace

std::string IniSettingsStore::ReadText() {
  // Like the private-profile functions, an unreadable file reads as an empty one.
  if (!fs_.IsFile(path_)) return {};
  try {
    return ReadFileWithin(fs_, path_, kConfigFileLimit);
  } catch (const Error&) {
    return {};
  }
}

std::string IniSettingsStore::ReadString(const std::string& key) {
  return IniFile(ReadText()).ReadString(kSection, key, "");
}

int IniSettingsStore::ReadInteger(const std::string& key, int defaultValue) {
  const IniFile ini(ReadText());
  if (ini.ReadString(kSection, key, "").empty()) return defaultValue;
  // Text that is no whole number counts as 0, never as the default: "yes" is not "1".
  return ini.ReadInteger(kSection, key, 0);
}

void IniSettingsStore::WriteString(const std::string& key, const std::string& value) {
  const std::string text = fs_.IsFile(path_) ? ReadFileWithin(fs_, path_, kConfigFileLimit) : std::string();
  Lines lines = SplitLines(text);
  SetKey(lines, kSection, key, value);
  // The reader skips one leading byte-order mark; dropping it here would expose a second
  // one, or text that looked like one, and change how the rest of the file reads.
  const std::string_view bom = text.starts_with(kUtf8Bom) ? kUtf8Bom : std::string_view();
  fs_.WriteFileAtomic(path_, std::string(bom) + JoinLines(lines));
}

}  // namespace korvalin
