#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "platform/registry.h"

namespace korvalin {

// Registry and shell doubles for tests.
class FakeRegistry : public Registry {
 public:
  using Value = std::variant<std::string, uint32_t>;

  void Set(const std::string& key, const std::string& name, Value value) {
    keys_[Norm(key)][Norm(name)] = std::move(value);
  }
  std::optional<Value> Get(const std::string& key, const std::string& name) const;
  // Values below HKEY_CURRENT_USER, which a key of the same path below HKEY_LOCAL_MACHINE
  // must not answer.
  void SetUser(const std::string& key, const std::string& name, Value value) {
    Set(UserKey(key), name, std::move(value));
  }
  bool readOnly = false;

  std::optional<std::string> ReadString(const std::string& key, const std::string& name) override;
  std::optional<uint32_t> ReadDword(const std::string& key, const std::string& name) override;
  std::optional<std::string> ReadUserString(const std::string& key, const std::string& name) override;
  std::optional<std::string> ReadWideString(const std::string& key, const std::string& name) override;
  void WriteString(const std::string& key, const std::string& name, const std::string& value) override;
  void WriteUserString(const std::string& key, const std::string& name, const std::string& value) override;
  // Values of the 64-bit view of HKEY_LOCAL_MACHINE, which the program's own view must not
  // answer.
  void SetWide(const std::string& key, const std::string& name, Value value) {
    Set(WideKey(key), name, std::move(value));
  }

 private:
  static std::string Norm(const std::string& s);
  // The string value stored under `stored`, the error naming it as the program does.
  std::optional<std::string> ReadText(const std::string& stored, RegistryHive hive, const std::string& key,
                                      const std::string& name) const;
  static std::string UserKey(const std::string& key) { return "HKEY_CURRENT_USER\\" + Norm(key); }
  static std::string WideKey(const std::string& key) { return "HKEY_LOCAL_MACHINE64\\" + Norm(key); }
  std::map<std::string, std::map<std::string, Value>> keys_;
};

class FakeShell : public Shell {
 public:
  std::map<ShellFolder, std::string> folders;
  std::set<std::string> windows;
  int beeps = 0;
  std::string version = "1.0.0.0";
  std::string language;

  std::string SpecialFolder(ShellFolder folder) override { return folders.count(folder) ? folders[folder] : ""; }
  bool WindowClassExists(const std::string& className) override { return windows.count(className) != 0; }
  void Beep() override { ++beeps; }
  std::string FileVersion(const std::string&) override { return version; }
  std::string ExePath() override { return "C:\\Program Files\\Korvalin\\korvalin.exe"; }
  std::string UserLanguage() override { return language; }
};

}  // namespace korvalin
