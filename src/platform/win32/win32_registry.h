#pragma once
#include "platform/registry.h"

namespace korvalin {

// HKEY_LOCAL_MACHINE in the view of a 32-bit program, where the installers of FS9 and FSX
// write, or in the 64-bit view where a 64-bit simulator's installer writes, and
// HKEY_CURRENT_USER.
class Win32Registry : public Registry {
 public:
  std::optional<std::string> ReadString(const std::string& key, const std::string& name) override;
  std::optional<uint32_t> ReadDword(const std::string& key, const std::string& name) override;
  std::optional<std::string> ReadUserString(const std::string& key, const std::string& name) override;
  std::optional<std::string> ReadWideString(const std::string& key, const std::string& name) override;
  void WriteString(const std::string& key, const std::string& name, const std::string& value) override;
  void WriteUserString(const std::string& key, const std::string& name, const std::string& value) override;
};

class Win32Shell : public Shell {
 public:
  std::string SpecialFolder(ShellFolder folder) override;
  bool WindowClassExists(const std::string& className) override;
  void Beep() override;
  std::string FileVersion(const std::string& path) override;
  std::string ExePath() override;
  std::string UserLanguage() override;
};

}  // namespace korvalin
