/*
 * Answers the command line's questions about the machine from one object that owns its own file
 * system, registry and shell, so the reference Files() returns is good only while the host lives.
 */
#pragma once
#include "cli/cli_host.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "workflow/table_builds.h"

namespace korvalin {

class Win32CliHost : public CliHost {
 public:
  explicit Win32CliHost(std::string version) : version_(std::move(version)) {}
  FileSystem& Files() override { return fs_; }
  std::string SimFolder(const std::string& userPath) override;
  std::string DataFolder(const std::string& userPath, bool create) override;
  InstallPaths Discover() override;
  // Must stay qualified: a bare SimulatorRunning would find this member, which takes no argument,
  // and hide the free function.
  bool SimulatorRunning() override { return korvalin::SimulatorRunning(shell_); }
  bool ShowProgress() override;
  std::string Version() override { return version_; }

 private:
  Win32FileSystem fs_;
  Win32Registry registry_;
  Win32Shell shell_;
  std::string version_;
};

}  // namespace korvalin
