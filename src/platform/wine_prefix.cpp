/*
 * Answers registry and shell questions from the parsed registry files of a Wine prefix. Folder
 * strings pass through ReadFolder, which finds the value, checks its type and resolves its path;
 * numbers have a similar path in ReadDword. Where the native registry class throws on a wrong
 * type, these readers add a warning and return nullopt. WinePrefixShell gets its folders and
 * locale from the same registry object, so a bad shell folder leaves its warning there too.
 */
#include "platform/wine_prefix.h"

#include "common/ascii.h"
#include "common/drive_path.h"
#include "common/listed_name.h"
#include "common/little_endian.h"

namespace korvalin {
namespace {}  // namespace

// In a 64-bit prefix "Software\X" is tried as "Software\Wow6432Node\X" first, and a value there
// wins over one under the plain key. The fallback is per value, so one key may be served from both
// places.
std::optional<RegistryFileValue> FindAs32BitProgram(const RegistryFile& file, const std::string& key,
                                                    const std::string& name, std::string* foundIn) {
  // find_first_not_of gives npos for an empty key or one of backslashes alone; min turns that into
  // the key's length, as substr throws for a start beyond the end.
  const std::string_view path = std::string_view(key).substr(std::min(key.find_first_not_of('\\'), key.size()));
  constexpr std::string_view kSoftware = "Software\\";
  if (file.Win64() && StartsWithNoCase(path, kSoftware)) {
    const std::string redirected =
        std::string(kSoftware) + "Wow6432Node\\" + std::string(path.substr(kSoftware.size()));
    if (auto value = file.Find(redirected, name)) {
      if (foundIn) *foundIn = redirected;
      return value;
    }
  }
  // Set before the search, so it names the plain key even when nothing is found.
  if (foundIn) *foundIn = std::string(path);
  return file.Find(path, name);
}

void WinePrefixRegistry::Warn(const std::string& fileName, const std::string& key, const std::string& name,
                              const std::string& what) {
  // The names and data come from files that may hold anything, so the finished line is escaped
  // before it is stored for the report.
  warnings_.push_back(EscapeForReport("Warning: the value \"" + name + "\" of [" + key + "] in " + fileName + " " +
                                      what + "; it is taken as missing."));
}

// Returns the resolved folder, or nullopt for a value that is missing, empty, of another type or
// not on a drive. `as32BitProgram` chooses between the redirected lookup and the key exactly as
// named.
std::optional<std::string> WinePrefixRegistry::ReadFolder(const RegistryFile& file, const std::string& fileName,
                                                          const std::string& key, const std::string& name,
                                                          bool as32BitProgram) {
  // Holds the key without leading backslashes. The 32-bit lookup replaces it with the key it
  // really used, so that a warning points to the right section of the file.
  std::string foundIn = key.substr(std::min(key.find_first_not_of('\\'), key.size()));
  const std::optional<RegistryFileValue> value =
      as32BitProgram ? FindAs32BitProgram(file, key, name, &foundIn) : file.Find(foundIn, name);
  if (!value) return std::nullopt;
  if (value->type != kRegistryString && value->type != kRegistryExpandString) {
    Warn(fileName, foundIn, name, "is not a string");
    return std::nullopt;
  }
  // An empty value is how an uninstaller leaves a key: nothing to warn about.
  if (value->data.empty()) return std::nullopt;
  const DrivePath folder = ResolveDrivePath(value->data);
  if (folder.problem != DrivePathProblem::None) {
    // Gives both the kind of problem and the raw text, so the user can find the entry in the file.
    Warn(fileName, foundIn, name,
         std::string("is ") + DescribeDrivePathProblem(folder.problem) + " (" + value->data +
             "), not a folder on a drive");
    return std::nullopt;
  }
  return folder.path;
}

// Skips the path resolution, which would reject text such as "en-US". It also leaves no warning,
// which lets it be const.
std::optional<std::string> WinePrefixRegistry::ReadUserText(const std::string& key, const std::string& name) const {
  const std::optional<RegistryFileValue> value = user_.Find(key, name);
  if (!value || value->type != kRegistryString) return std::nullopt;
  return value->data;
}

std::optional<std::string> WinePrefixRegistry::ReadString(const std::string& key, const std::string& name) {
  return ReadFolder(machine_, machineFile_, key, name);
}

// The 64-bit view is the key as named: a 64-bit prefix keeps it there, and a 32-bit prefix
// has no other view.
std::optional<std::string> WinePrefixRegistry::ReadWideString(const std::string& key, const std::string& name) {
  return ReadFolder(machine_, machineFile_, key, name, false);
}

std::optional<uint32_t> WinePrefixRegistry::ReadDword(const std::string& key, const std::string& name) {
  std::string foundIn;
  const auto value = FindAs32BitProgram(machine_, key, name, &foundIn);
  if (!value) return std::nullopt;
  // The size check protects ReadU32, which takes four bytes from data that came out of a file.
  if (value->type != kRegistryDword || value->data.size() < 4) {
    Warn(machineFile_, foundIn, name, "is not a number (DWORD)");
    return std::nullopt;
  }
  return ReadU32(reinterpret_cast<const uint8_t*>(value->data.data()));
}

// Goes through the 32-bit lookup as well, so in a 64-bit prefix the user's "Software\" keys are
// tried below Wow6432Node first.
std::optional<std::string> WinePrefixRegistry::ReadUserString(const std::string& key, const std::string& name) {
  return ReadFolder(user_, userFile_, key, name);
}

// The program reads a Wine prefix's registry files and never rewrites them.
void WinePrefixRegistry::WriteString(const std::string& key, const std::string& name, const std::string&) {
  // Reported as not writable, the same problem the native registry gives for a refused write, so
  // callers need no separate case.
  ThrowRegistryProblem(RegistryProblem::NotWritable, RegistryHive::LocalMachine, key, name);
}

void WinePrefixRegistry::WriteUserString(const std::string& key, const std::string& name, const std::string&) {
  ThrowRegistryProblem(RegistryProblem::NotWritable, RegistryHive::CurrentUser, key, name);
}

// An entry that is absent or was rejected with a warning gives an empty string, except for the
// common data folder.
std::string WinePrefixShell::SpecialFolder(ShellFolder folder) {
  static const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  std::optional<std::string> path;
  switch (folder) {
    case ShellFolder::Documents: path = registry_.ReadUserString(kShellFolders, "Personal"); break;
    case ShellFolder::CommonAppData: path = registry_.ReadString(kShellFolders, "Common AppData"); break;
    case ShellFolder::LocalAppData: path = registry_.ReadUserString(kShellFolders, "Local AppData"); break;
    case ShellFolder::RoamingAppData: path = registry_.ReadUserString(kShellFolders, "AppData"); break;
  }
  // Also applies when the registry has a value that ReadString turned down; the warning stays in
  // the list.
  if (!path && folder == ShellFolder::CommonAppData) path = "C:\\ProgramData";
  // Trailing backslashes go, so that callers can add their own: "D:\Docs\" becomes "D:\Docs".
  std::string text = path.value_or(std::string());
  while (!text.empty() && text.back() == '\\') text.pop_back();
  return text;
}

std::string WinePrefixShell::UserLanguage() {
  // Read as plain text, since a locale's name is not a folder; empty when the prefix names none.
  return registry_.ReadUserText("Control Panel\\International", "LocaleName").value_or(std::string());
}

}  // namespace korvalin
