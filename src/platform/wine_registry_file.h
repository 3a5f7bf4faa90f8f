#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvalin {

// The Windows registry's type numbers of the values Korvalin reads or the files hold as
// text; a file may name any other number.
constexpr uint32_t kRegistryString = 1;        // REG_SZ
constexpr uint32_t kRegistryExpandString = 2;  // REG_EXPAND_SZ
constexpr uint32_t kRegistryBinary = 3;        // REG_BINARY
constexpr uint32_t kRegistryDword = 4;         // REG_DWORD
constexpr uint32_t kRegistryMultiString = 7;   // REG_MULTI_SZ

// One value of a registry file, with its type number. Strings and multi-strings are UTF-8
// up to their first NUL, as Wine reads them; other types keep their raw bytes in `data`.
struct RegistryFileValue {
  uint32_t type = 0;
  std::string data;
};

// One of Wine's registry files (system.reg for HKEY_LOCAL_MACHINE, user.reg for
// HKEY_CURRENT_USER) in its text form, key paths relative to the file's root. A line that
// cannot be read is passed over, as Wine itself does, so a damaged file still yields the
// values that are whole.
class RegistryFile {
 public:
  explicit RegistryFile(std::string text);

  // "#arch=win64": the 32-bit programs' keys live below Software\Wow6432Node.
  bool Win64() const { return win64_; }
  // The value of exactly that key, key and name matched without regard to ASCII case; "@"
  // or "" names the default value. A key written in several blocks is one key, and the
  // last line of a name wins, as when Wine loads the file.
  std::optional<RegistryFileValue> Find(std::string_view key, std::string_view name) const;

 private:
  std::string text_;
  // Upper-cased path -> the first value line of each of its blocks, in file order.
  std::unordered_map<std::string, std::vector<size_t>> keys_;
  bool win64_ = false;
};

}  // namespace korvalin
