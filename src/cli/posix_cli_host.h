#pragma once
#include "cli/cli_commands.h"
#include <optional>

#include "platform/posix/posix_file_system.h"

namespace korvalin {

class PosixCliHost : public CliHost {
 public:
  explicit PosixCliHost(std::string version) : version_(std::move(version)) {}
  FileSystem& Files() override { return fs_; }
  std::string SimFolder(const std::string& userPath) override;
  std::string DataFolder(const std::string& userPath, bool create) override;
  InstallPaths Discover() override;
  bool SimulatorRunning() override { return false; }
  bool ShowProgress() override;
  std::string Version() override { return version_; }
  void SetWinePrefix(const std::string& folder) override;
  std::optional<std::string> WinePrefix() override { return Prefix(); }
  std::string ExpandPath(const std::string& typed) override;

 private:
  // The Wine prefix in use, ending with '/': the one named, else $WINEPREFIX, else ~/.wine,
  // when that folder is a prefix; empty without one.
  const std::string& Prefix();
  void UsePrefix(const std::string& prefix);

  PosixFileSystem fs_;
  std::string version_;
  std::optional<std::string> prefix_;
  std::optional<InstallPaths> found_;
};

}  // namespace korvalin
