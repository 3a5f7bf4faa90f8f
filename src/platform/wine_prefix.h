#pragma once
#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/wine_registry_file.h"

namespace korvalin {

// The registry of a Wine prefix as a Windows program in it sees it, read from the prefix's
// files while Wine need not run: system.reg for HKEY_LOCAL_MACHINE, user.reg for
// HKEY_CURRENT_USER. Read-only: wineserver keeps the live registry and writes these files
// over, so a value written beside it would be lost or would clobber Wine's own.
class WinePrefixRegistry : public Registry {
 public:
  WinePrefixRegistry(RegistryFile machine, RegistryFile user) : machine_(std::move(machine)), user_(std::move(user)) {}

  std::optional<std::string> ReadString(const std::string& key, const std::string& name) override;
  std::optional<uint32_t> ReadDword(const std::string& key, const std::string& name) override;
  std::optional<std::string> ReadUserString(const std::string& key, const std::string& name) override;
  void WriteString(const std::string& key, const std::string& name, const std::string& value) override;

 private:
  RegistryFile machine_;
  RegistryFile user_;
};

// Looks a value up as a 32-bit program does: in a 64-bit prefix, a key below "Software\"
// is read below "Software\Wow6432Node\" first, then where it is named.
std::optional<RegistryFileValue> FindAs32BitProgram(const RegistryFile& file, const std::string& key,
                                                    const std::string& name);

// The shell folders of the prefix's user, as its registry names them. Nothing runs in the
// prefix while we read it, so there is no window to find and no sound to make.
class WinePrefixShell : public Shell {
 public:
  explicit WinePrefixShell(Registry& registry) : registry_(registry) {}

  // Documents: the user's "Personal" folder, or none. Common application data: the
  // machine's "Common AppData" folder, or C:\ProgramData where Wine puts it.
  std::string SpecialFolder(ShellFolder folder) override;
  bool WindowClassExists(const std::string&) override { return false; }
  void Beep() override {}
  std::string FileVersion(const std::string&) override { return "?"; }
  std::string ExePath() override { return std::string(); }

 private:
  Registry& registry_;
};

}  // namespace korvalin
