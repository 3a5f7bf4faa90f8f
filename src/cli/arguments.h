#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvalin {

// A command's positional arguments, --name value options and --name flags (stored with no
// value).
struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;

  std::string Get(const std::string& name) const;
  bool Has(const std::string& name) const { return options.count(name) != 0; }
};

// Throws ErrorKind::BadUsage with `message`.
[[noreturn]] void ThrowUsage(const std::string& message);

// The options of a command line after the command's name (args[0]), each of `allowed`;
// `flags` take no value, and `expandPath` reads the value of each of `pathOptions`.
Arguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& allowed,
                         const std::set<std::string>& flags, const std::set<std::string>& pathOptions,
                         const std::function<std::string(const std::string&)>& expandPath);

}  // namespace korvalin
