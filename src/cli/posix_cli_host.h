#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_host.h"

#include "platform/posix/posix_file_system.h"

namespace korvalin {

// The language tag of a POSIX locale name ("de-DE" for "de_DE.UTF-8"); empty for the C
// and POSIX locales, which name no language.
std::string LanguageTagOfLocale(const std::string& locale);

class PosixCliHost : public CliHost {
 public:
  // `user` is whose prefix and data folder may be used: the real user, as Wine checks it,
  // unless a test plays another one.
  explicit PosixCliHost(std::string version, uid_t user = getuid()) : version_(std::move(version)), user_(user) {
    fs_.SetUser(user);
  }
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
  std::vector<std::string> TakeWarnings() override;

 private:
  // The Wine prefix in use, ending with '/': the one named, else $WINEPREFIX, else ~/.wine
  // when HOME is set, when that folder is a prefix; empty without one.
  const std::string& Prefix();
  // Takes `prefix`, refused when another user owns it.
  void UsePrefix(const std::string& prefix);
  // Refuses the host folder `folder` (`what`: "a Wine prefix") when another user owns it.
  void RequireOwnFolder(const std::string& folder, const char* what) const;

  PosixFileSystem fs_;
  std::string version_;
  std::optional<std::string> prefix_;
  std::optional<InstallPaths> found_;
  uid_t user_;
  std::vector<std::string> warnings_;
};

}  // namespace korvalin
