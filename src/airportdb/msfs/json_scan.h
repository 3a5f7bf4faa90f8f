#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

// A JSON string as it stands between its quotes, decoded only when asked: of a names file
// of tens of megabytes, only a few of its strings are ever used.
struct JsonString {
  std::string_view raw;  // escapes as written
  bool escaped = false;  // holds a backslash

  std::string Decode() const;
  // The decoded text: `raw` itself where nothing is escaped, else decoded into `scratch`.
  std::string_view View(std::string& scratch) const;
};

enum class JsonKind { Null, Boolean, Number, String, Object, Array };

// What ScanJson reports, in text order; a reader overrides what it needs. The root value
// is at level 0; the members or elements of a container whose value is at level L are at
// L + 1.
class JsonEvents {
 public:
  virtual ~JsonEvents() = default;
  // A member's key; the events of its value follow.
  virtual void Key(int /*level*/, const JsonString& /*key*/) {}
  // A value: a scalar whole (a string with its text), a container where it opens.
  virtual void Value(int /*level*/, JsonKind /*kind*/, const JsonString& /*text*/) {}
  // The container whose value was reported at `level` closes.
  virtual void End(int /*level*/) {}
};

// What the member or element now read at each level means to a reader of JsonEvents: set
// from its key, or for an array's elements, when the array opens. `Role{}` means nothing.
template <class Role>
class RolesByLevel {
 public:
  Role At(int level) const {
    return level >= 0 && static_cast<size_t>(level) < roles_.size() ? roles_[static_cast<size_t>(level)] : Role{};
  }
  void Set(int level, Role role) {
    if (roles_.size() <= static_cast<size_t>(level)) roles_.resize(static_cast<size_t>(level) + 1);
    roles_[static_cast<size_t>(level)] = role;
  }
  // A value was read at `level`: where it opens a container, its members start with no
  // role until their key, or the reader, gives one.
  void Enter(int level, JsonKind kind) {
    if (kind == JsonKind::Object || kind == JsonKind::Array) Set(level + 1, Role{});
  }

 private:
  std::vector<Role> roles_;
};

// Reads `text` as JSON without building it, accepting exactly the texts nlohmann_json's
// parser accepts: one leading UTF-8 byte-order mark passed over, a NUL ending the text,
// strings of well-formed UTF-8 only, and a number too large for a double refused. Returns
// false for any other text, after the events of what came before the fault.
bool ScanJson(std::string_view text, JsonEvents& events);

}  // namespace korvalin
