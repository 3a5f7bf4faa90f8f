#pragma once
#include <string>

#include "window/window_ports.h"

namespace korvalin {

class FileSystem;

// The settings of folders no registry value holds: the MSFS plan folder, and the packages
// folder the pilot chose for an MSFS version ("MSFS2020Packages").
inline constexpr char kMsfsPlanFolderKey[] = "MsfsPlanFolder";
std::string PackagesSettingKey(Sim sim);

// Section "Program" of an INI file. Each write replaces the file whole, keeping every
// other line as it was, so a failed write leaves the previous settings intact.
class IniSettingsStore : public SettingsStore {
 public:
  IniSettingsStore(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}

  std::string ReadString(const std::string& key) override;
  int ReadInteger(const std::string& key, int defaultValue) override;
  void WriteString(const std::string& key, const std::string& value) override;

  static constexpr const char* kSection = "Program";

 private:
  std::string ReadText();

  FileSystem& fs_;
  std::string path_;
};

}  // namespace korvalin
