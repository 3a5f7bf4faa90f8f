#pragma once
#include <iosfwd>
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
  // separator; made when missing if `create` (only what writes there needs it).
  virtual std::string DataFolder(const std::string& userPath, bool create) = 0;
  // The folders this machine has: the registry's roots on Windows, none on Linux.
  virtual InstallPaths Discover() = 0;
  // A simulator runs and holds its scenery (a window of class kSimulatorWindowClass).
  virtual bool SimulatorRunning() = 0;
  // Whether a progress line on stderr helps (a terminal watches it).
  virtual bool ShowProgress() = 0;
  virtual std::string Version() = 0;
};

// Runs one command line (without the program name). Exit codes: 0 done, 1 failed, 2 bad usage.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, CliHost& host);

}  // namespace korvalin
