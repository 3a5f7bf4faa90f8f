// UserCfg.opt as finding MSFS reads it: any bytes, as the line that names the packages
// folder and as the file of an installed edition.
#include "common/drive_path.h"
#include "fuzz/fuzz_support.h"
#include "installation/msfs_install.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kRoaming[] = "C:\\Users\\pilot\\AppData\\Roaming\\";
const char kPackages[] = "D:\\MSFS\\Packages\\";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  // This call is outside Accepts, so it must return for any bytes, even when no line names a
  // folder.
  const std::string named = InstalledPackagesPath(bytes);
  fuzz::Check(named.size() <= bytes.size(), "the folder is a part of the file");

  MemoryFileSystem fs;
  fs.AddFile(std::string(kRoaming) + "Microsoft Flight Simulator\\UserCfg.opt", bytes);
  // These entries make kPackages look like an installed packages folder, so an input that names it
  // can get as far as an installation. It is the one place in this file system with an fs-base
  // folder.
  fs.AddFile(std::string(kPackages) + "Official\\Steam\\fs-base\\layout.json", "{}");
  fs.AddFolder(std::string(kPackages) + "Community");
  SimFolders folders;
  folders.roamingAppDataPath = kRoaming;
  std::vector<std::string> warnings;
  std::optional<MsfsInstall> install;
  // Having no installation is a valid outcome; throwing is not.
  fuzz::Check(fuzz::Accepts([&] { install = FindMsfsInstall(fs, folders, Sim::MSFS2020, warnings); }),
              "any UserCfg.opt gives an installation or a warning, never an error");
  if (install) {
    fuzz::Check(ResolveDrivePath(install->packagesFolder).problem == DrivePathProblem::None,
                "the packages folder is a drive path");
    // The name is appended without a separator, so officialFolder must end with one itself.
    fuzz::Check(fs.IsDirectory(install->officialFolder + "fs-base"), "the packages folder holds fs-base");
    // This folder follows from the roaming path alone; nothing in the input may change it.
    fuzz::Check(install->plnFolder == std::string(kRoaming) + "Microsoft Flight Simulator\\",
                "the PLN folder is the edition's own");
  }
  // Warnings are checked with or without an installation, since line breaks in the input must not
  // reach them.
  for (const std::string& warning : warnings)
    fuzz::Check(warning.find_first_of("\r\n") == std::string::npos, "a warning is one line");
  return 0;
}

}  // namespace korvalin
