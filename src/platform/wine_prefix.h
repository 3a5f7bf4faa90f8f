#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/wine_registry_file.h"

namespace korvalin {

// The registry of a Wine prefix as a Windows program in it sees it, read from the prefix's
// files while Wine need not run: system.reg for HKEY_LOCAL_MACHINE, user.reg for
// HKEY_CURRENT_USER. Read-only: wineserver keeps the live registry and writes these files
// over, so a value written beside it would be lost or would clobber Wine's own.
//
// Every string the program reads from a registry names a folder, and a prefix's files may
// hold anything, so a string is resolved here as Wine resolves a path (see
// ResolveDrivePath) and one that names no folder on a drive counts as missing, as does a
// value of the wrong type. The command line goes on without it and says why: each such
// value leaves a warning naming the value, its key and its file.
class WinePrefixRegistry : public Registry {
 public:
  // `machineFile` and `userFile` name the files in the warnings.
  WinePrefixRegistry(RegistryFile machine, RegistryFile user, std::string machineFile = "system.reg",
                     std::string userFile = "user.reg")
      : machine_(std::move(machine)),
        user_(std::move(user)),
        machineFile_(std::move(machineFile)),
        userFile_(std::move(userFile)) {}

  std::optional<std::string> ReadString(const std::string& key, const std::string& name) override;
  std::optional<uint32_t> ReadDword(const std::string& key, const std::string& name) override;
  std::optional<std::string> ReadUserString(const std::string& key, const std::string& name) override;
  // A string of the user's that names no folder (a locale's name); none when missing or
  // not a string.
  std::optional<std::string> ReadUserText(const std::string& key, const std::string& name) const;
  std::optional<std::string> ReadWideString(const std::string& key, const std::string& name) override;
  void WriteString(const std::string& key, const std::string& name, const std::string& value) override;
  void WriteUserString(const std::string& key, const std::string& name, const std::string& value) override;

  // The values passed over as missing so far, one line each.
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  std::optional<std::string> ReadFolder(const RegistryFile& file, const std::string& fileName, const std::string& key,
                                        const std::string& name, bool as32BitProgram = true);
  void Warn(const std::string& fileName, const std::string& key, const std::string& name, const std::string& what);

  RegistryFile machine_;
  RegistryFile user_;
  std::string machineFile_;
  std::string userFile_;
  std::vector<std::string> warnings_;
};

// Looks a value up as a 32-bit program does: in a 64-bit prefix, a key below "Software\"
// is read below "Software\Wow6432Node\" first, then where it is named. `foundIn`, when
// given, receives the key the value was found in.
std::optional<RegistryFileValue> FindAs32BitProgram(const RegistryFile& file, const std::string& key,
                                                    const std::string& name, std::string* foundIn = nullptr);

// The shell folders of the prefix's user, as its registry names them. Nothing runs in the
// prefix while we read it, so there is no window to find and no sound to make.
class WinePrefixShell : public Shell {
 public:
  explicit WinePrefixShell(WinePrefixRegistry& registry) : registry_(registry) {}

  // Documents: the user's "Personal" folder, or none. Common application data: the
  // machine's "Common AppData" folder, or C:\ProgramData where Wine puts it. The user's
  // application data folders: "Local AppData" and "AppData", or none.
  std::string SpecialFolder(ShellFolder folder) override;
  bool WindowClassExists(const std::string&) override { return false; }
  void Beep() override {}
  std::string FileVersion(const std::string&) override { return "?"; }
  std::string ExePath() override { return std::string(); }
  // The user's locale as the prefix's registry names it, as programs in the prefix see it.
  std::string UserLanguage() override;

 private:
  WinePrefixRegistry& registry_;
};

}  // namespace korvalin
