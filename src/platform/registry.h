#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/simulator.h"

namespace korvalin {

// Values below HKEY_LOCAL_MACHINE, and a few below HKEY_CURRENT_USER. Key paths may start
// with a backslash.
class Registry {
 public:
  virtual ~Registry() = default;
  // A REG_SZ or REG_EXPAND_SZ value as stored (no expansion); nothing when the key or the
  // value is missing. A value of another type throws RegistryProblem::NotText.
  virtual std::optional<std::string> ReadString(const std::string& key, const std::string& name) = 0;
  // A string value of the 64-bit view of HKEY_LOCAL_MACHINE, likewise: where the setups of
  // 64-bit programs write, which a 32-bit program's own view does not show.
  virtual std::optional<std::string> ReadWideString(const std::string& key, const std::string& name) = 0;
  // A REG_DWORD value, likewise; one of another type throws RegistryProblem::NotNumber.
  virtual std::optional<uint32_t> ReadDword(const std::string& key, const std::string& name) = 0;
  // A string value below HKEY_CURRENT_USER, likewise: where a program installed for one
  // user keeps its folder.
  virtual std::optional<std::string> ReadUserString(const std::string& key, const std::string& name) = 0;
  // Creates the key when missing and writes a REG_SZ value; throws
  // RegistryProblem::NotWritable when that is not allowed.
  virtual void WriteString(const std::string& key, const std::string& name, const std::string& value) = 0;
  // The same below HKEY_CURRENT_USER.
  virtual void WriteUserString(const std::string& key, const std::string& name, const std::string& value) = 0;
};

// Why a registry value cannot be used.
enum class RegistryProblem {
  NotText,      // read as a folder, it holds another type
  NotNumber,    // read as a DWORD, it holds another type
  NotWritable,  // the program may not write it
};

// The error of a registry value that cannot be used, naming the value and its key as the
// Registry Editor shows them: every registry, the real and the doubles, throws this one.
[[noreturn]] void ThrowRegistryProblem(RegistryProblem problem, RegistryHive hive, const std::string& key,
                                       const std::string& name);

// The shell folders the program asks for.
enum class ShellFolder { Documents, CommonAppData, LocalAppData, RoamingAppData };

// What the program asks of the desktop around it.
class Shell {
 public:
  virtual ~Shell() = default;
  // The path of a shell folder, without a trailing backslash; empty when the shell knows none.
  virtual std::string SpecialFolder(ShellFolder folder) = 0;
  // Whether a top-level window of that class exists (a running simulator).
  virtual bool WindowClassExists(const std::string& className) = 0;
  virtual void Beep() = 0;
  // "1.2.3.4" from the file's version resource, "?" when it has none.
  virtual std::string FileVersion(const std::string& path) = 0;
  virtual std::string ExePath() = 0;
  // The user's language as a tag ("de-DE"); empty when unknown.
  virtual std::string UserLanguage() { return std::string(); }
};

}  // namespace korvalin
