// korvalin-demo-fs9 OUTDIR [FOLDER...]: writes a fake Wine prefix with a small FS9
// installation, its scenery library and iFly sample plans, and a small FSX, Prepar3D v5 and
// MSFS 2020 beside it, and prints the folders named (see kNamedFolders), one a line; without names,
// the FS9 folder.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bglwriter/demo_airports.h"

namespace fs = std::filesystem;

namespace korvalin {
namespace {

// Only a prefix this tool made may be wiped, so a mistyped OUTDIR cannot cost anyone a
// real Wine installation.
const char kMarker[] = ".korvalin-demo";

fs::path HostPath(const fs::path& driveC, const std::string& windowsPath) {
  fs::path p = driveC;
  size_t start = 0;
  while (start <= windowsPath.size()) {
    size_t end = windowsPath.find('\\', start);
    if (end == std::string::npos) end = windowsPath.size();
    if (end > start) p /= windowsPath.substr(start, end - start);
    start = end + 1;
  }
  return p;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

struct NamedFolder {
  const char* name;    // as a FOLDER argument names it
  const char* folder;  // below drive C:
};
const NamedFolder kNamedFolders[] = {
    {"fs9", demo::kFs9Folder},
    {"fsx", demo::kFsxFolder},
    {"p3d5", demo::kP3d5Folder},
    {"common-data", demo::kCommonDataFolder},
    {"documents", demo::kDocumentsFolder},
    {"local-app-data", demo::kLocalAppDataFolder},
    {"app-data", demo::kAppDataFolder},
    {"msfs2020", demo::kMsfsPackagesFolder},
    {"msfs-plans", demo::kMsfsPlanFolder},
};

// The drive C: of the prefix.
fs::path MakeDemo(const fs::path& outDir) {
  const fs::path prefix = outDir / "wineprefix";
  if (fs::exists(fs::symlink_status(prefix))) {
    if (!fs::exists(prefix / kMarker))
      throw std::runtime_error(prefix.string() + " exists and was not made by korvalin-demo-fs9; not touching it");
    // Rebuilt from nothing, so files an older demo wrote cannot linger in the library.
    fs::remove_all(prefix);
  }
  fs::path driveC = prefix / "drive_c";
  fs::create_directories(driveC);
  fs::create_directories(prefix / "dosdevices");
  WriteFile(prefix / kMarker, "");
  // Wine finds drive C: through this link; the engine does the same.
  fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
  for (const demo::File& file : demo::DriveC()) WriteFile(HostPath(driveC, file.path), file.bytes);
  // Every folder that can be named exists, as in a real prefix, also where the demo puts no file.
  for (const NamedFolder& named : kNamedFolders) fs::create_directories(HostPath(driveC, named.folder));
  return driveC;
}

// The folder below drive C: that a FOLDER argument names, or empty for a name not known.
std::string FolderNamed(const std::string& name) {
  for (const NamedFolder& named : kNamedFolders)
    if (name == named.name) return named.folder;
  return "";
}

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
  using namespace korvalin;
  std::vector<std::string> folders(argv + std::min(argc, 2), argv + argc);
  if (folders.empty()) folders.push_back("fs9");
  bool known = true;
  for (const std::string& name : folders) known = known && !FolderNamed(name).empty();
  if (argc < 2 || std::string(argv[1]).empty() || !known) {
    std::cerr << "Usage: korvalin-demo-fs9 OUTDIR\n"
                 "         [fs9|fsx|p3d5|common-data|documents|local-app-data|app-data|msfs2020|msfs-plans]...\n"
                 "Writes OUTDIR/wineprefix with a demo FS9, FSX, Prepar3D v5 and MSFS 2020 installation and\n"
                 "prints the folders named, one a line: the FS9, FSX and Prepar3D v5 folders, the common\n"
                 "application data folder where FSX and Prepar3D v5 keep their scenery.cfg, the user's\n"
                 "Documents, local and roaming application data folders where Prepar3D v5 finds add-on\n"
                 "packages and MSFS 2020 keeps its UserCfg.opt, the MSFS 2020 packages folder and the folder\n"
                 "of the iFly 737 MAX 8's plans for it. Without names, the FS9 folder.\n";
    return 2;
  }
  try {
    const fs::path driveC = MakeDemo(fs::absolute(argv[1]));
    for (const std::string& name : folders) std::cout << HostPath(driveC, FolderNamed(name)).string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "korvalin-demo-fs9: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
