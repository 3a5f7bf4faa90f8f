#pragma once
#include "cli/cli_commands.h"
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

 private:
  PosixFileSystem fs_;
  std::string version_;
};

}  // namespace korvalin
