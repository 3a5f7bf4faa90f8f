/*
 * Sorts a command line's words into options and positional ones by the sets its caller passes,
 * throwing BadUsage at the first option that doesn't fit.
 */
#include "cli/arguments.h"

#include "common/error.h"
#include "workflow/texts.h"

namespace korvalin {

std::string Arguments::Get(const std::string& name) const {
  const auto it = options.find(name);
  return it == options.end() ? std::string() : it->second;
}

Arguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& allowed,
                         const std::set<std::string>& flags, const std::set<std::string>& pathOptions,
                         const std::function<std::string(const std::string&)>& expandPath) {
  Arguments parsed;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "--" is too short for an option and stays positional.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      if (!allowed.count(a)) ThrowUsage(UnknownOption(a));
      if (flags.count(a)) {
        // Indexing alone creates the entry, so Has finds the flag.
        parsed.options[a];
        continue;
      }
      if (i + 1 >= args.size()) ThrowUsage(OptionNeedsValue(a));
      // The next word is the value even if it starts with "--".
      const std::string& value = args[++i];
      parsed.options[a] = pathOptions.count(a) ? expandPath(value) : value;
    } else {
      parsed.positional.push_back(a);
    }
  }
  return parsed;
}

void ThrowUsage(const std::string& message) { throw Error(ErrorKind::BadUsage, message); }

}  // namespace korvalin
