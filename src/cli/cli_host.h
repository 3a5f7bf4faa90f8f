#pragma once
#include <optional>
#include <string>
#include <vector>

#include "installation/installation.h"

namespace korvalin {

class FileSystem;

// What the command line needs of the machine it runs on.
class CliHost {
 public:
  virtual ~CliHost() = default;
  virtual FileSystem& Files() = 0;
  // A simulator folder the user named, as the engine addresses it, ending with a separator.
  virtual std::string SimFolder(const std::string& userPath) = 0;
  // The data folder the user named (or the default one when empty), ending with a
  // separator; made when missing if `create` (only what writes there needs it). Any
  // other folder the user names for writing (--out-dir) is addressed the same way.
  virtual std::string DataFolder(const std::string& userPath, bool create) = 0;
  // The folders this machine has: the registry's roots on Windows; on Linux those of the
  // Wine prefix, or none without one.
  virtual InstallPaths Discover() = 0;
  // The Wine prefix the user named, taken before anything is discovered. Only the Linux
  // program reads a prefix from outside: a Windows program, under Wine too, reads the
  // registry it runs in, so elsewhere the option is refused.
  virtual void SetWinePrefix(const std::string& folder);
  // The Wine prefix the folders come from ("" when there is none), or nothing where
  // the registry is the program's own.
  virtual std::optional<std::string> WinePrefix() { return std::nullopt; }
  // A path as the user typed it, with a leading "~" read as a shell reads it where
  // shells do so; a quoted "~" reaches the program unexpanded.
  virtual std::string ExpandPath(const std::string& typed) { return typed; }
  // A simulator runs and holds its scenery (a window of class kSimulatorWindowClass).
  virtual bool SimulatorRunning() = 0;
  // Whether a progress line on stderr helps (a terminal watches it).
  virtual bool ShowProgress() = 0;
  virtual std::string Version() = 0;
  // What discovery passed over since the last call (a registry value of the wrong type or
  // one that names no folder), a line each, for stderr.
  virtual std::vector<std::string> TakeWarnings() { return {}; }
};

}  // namespace korvalin
