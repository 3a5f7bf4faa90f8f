/*
 * Plays three views of the registry from one in-memory map. A read or write turns its key into a
 * stored key, prefixed for the user's values and the 64-bit view and bare for the program's own,
 * then goes through Get or Set, which apply Norm to key and name alike. A missing value comes back
 * as nothing, while one of the wrong type throws.
 */
#include "platform/fake_registry.h"

#include "common/ascii.h"

namespace korvalin {

// A prefixed key passes through here twice, first in UserKey or WideKey and then in Get or Set, so
// a second pass must change nothing: "\Software\X" becomes "SOFTWARE\X" and stays so.
std::string FakeRegistry::Norm(const std::string& s) {
  std::string out = AsciiUpper(s);
  while (!out.empty() && out[0] == '\\') out.erase(0, 1);
  return out;
}

std::optional<FakeRegistry::Value> FakeRegistry::Get(const std::string& key, const std::string& name) const {
  auto k = keys_.find(Norm(key));
  if (k == keys_.end()) return std::nullopt;
  auto v = k->second.find(Norm(name));
  if (v == k->second.end()) return std::nullopt;
  return v->second;
}

std::optional<std::string> FakeRegistry::ReadText(const std::string& stored, RegistryHive hive, const std::string& key,
                                                  const std::string& name) const {
  auto v = Get(stored, name);
  if (!v) return std::nullopt;
  if (!std::holds_alternative<std::string>(*v)) ThrowRegistryProblem(RegistryProblem::NotText, hive, key, name);
  return std::get<std::string>(*v);
}

std::optional<std::string> FakeRegistry::ReadString(const std::string& key, const std::string& name) {
  return ReadText(key, RegistryHive::LocalMachine, key, name);
}

std::optional<std::string> FakeRegistry::ReadUserString(const std::string& key, const std::string& name) {
  return ReadText(UserKey(key), RegistryHive::CurrentUser, key, name);
}

std::optional<std::string> FakeRegistry::ReadWideString(const std::string& key, const std::string& name) {
  return ReadText(WideKey(key), RegistryHive::LocalMachine, key, name);
}

std::optional<uint32_t> FakeRegistry::ReadDword(const std::string& key, const std::string& name) {
  auto v = Get(key, name);
  if (!v) return std::nullopt;
  // Text is not converted: a stored "5" is refused as not a number.
  if (!std::holds_alternative<uint32_t>(*v))
    ThrowRegistryProblem(RegistryProblem::NotNumber, RegistryHive::LocalMachine, key, name);
  return std::get<uint32_t>(*v);
}

void FakeRegistry::WriteString(const std::string& key, const std::string& name, const std::string& value) {
  // Checked before Set, so a refused write changes nothing; Set and SetUser themselves ignore
  // readOnly.
  if (readOnly) ThrowRegistryProblem(RegistryProblem::NotWritable, RegistryHive::LocalMachine, key, name);
  Set(key, name, value);
}

void FakeRegistry::WriteUserString(const std::string& key, const std::string& name, const std::string& value) {
  if (readOnly) ThrowRegistryProblem(RegistryProblem::NotWritable, RegistryHive::CurrentUser, key, name);
  Set(UserKey(key), name, value);
}

}  // namespace korvalin
