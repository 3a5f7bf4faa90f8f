#include "platform/wine_prefix.h"

#include "common/ascii.h"
#include "common/error.h"
#include "common/little_endian.h"

namespace korvalin {
namespace {

[[noreturn]] void InvalidType(const std::string& name) { throw Error(ErrorKind::Damaged, "Invalid data type for '" + name + "'"); }

std::optional<std::string> AsString(const std::optional<RegistryFileValue>& value, const std::string& name) {
  if (!value) return std::nullopt;
  if (value->type != kRegistryString && value->type != kRegistryExpandString) InvalidType(name);
  return value->data;
}

}  // namespace

std::optional<RegistryFileValue> FindAs32BitProgram(const RegistryFile& file, const std::string& key,
                                                    const std::string& name) {
  const std::string_view path = std::string_view(key).substr(std::min(key.find_first_not_of('\\'), key.size()));
  constexpr std::string_view kSoftware = "Software\\";
  if (file.Win64() && StartsWithNoCase(path, kSoftware)) {
    const std::string redirected = std::string(kSoftware) + "Wow6432Node\\" + std::string(path.substr(kSoftware.size()));
    if (auto value = file.Find(redirected, name)) return value;
  }
  return file.Find(path, name);
}

std::optional<std::string> WinePrefixRegistry::ReadString(const std::string& key, const std::string& name) {
  return AsString(FindAs32BitProgram(machine_, key, name), name);
}

std::optional<uint32_t> WinePrefixRegistry::ReadDword(const std::string& key, const std::string& name) {
  const auto value = FindAs32BitProgram(machine_, key, name);
  if (!value) return std::nullopt;
  if (value->type != kRegistryDword || value->data.size() < 4) InvalidType(name);
  return ReadU32(reinterpret_cast<const uint8_t*>(value->data.data()));
}

std::optional<std::string> WinePrefixRegistry::ReadUserString(const std::string& key, const std::string& name) {
  return AsString(FindAs32BitProgram(user_, key, name), name);
}

void WinePrefixRegistry::WriteString(const std::string&, const std::string& name, const std::string&) {
  throw Error(ErrorKind::Io, "Failed to set data for '" + name + "'");
}

std::string WinePrefixShell::SpecialFolder(ShellFolder folder) {
  static const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  std::optional<std::string> path;
  try {
    path = folder == ShellFolder::Documents ? registry_.ReadUserString(kShellFolders, "Personal")
                                            : registry_.ReadString(kShellFolders, "Common AppData");
  } catch (const Error&) {
    // A value of the wrong type names no folder; the defaults below stand.
  }
  if (!path && folder == ShellFolder::CommonAppData) path = "C:\\ProgramData";
  std::string text = path.value_or(std::string());
  while (!text.empty() && text.back() == '\\') text.pop_back();
  return text;
}

}  // namespace korvalin
