#include "cli/posix_cli_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace korvalin {
namespace {

TEST(PosixCliHostTest, SimulatorInAWinePrefixIsAddressedByDriveLetterWhateverTheCase) {
  char tmpl[] = "/tmp/korvalin-host-XXXXXX";
  const std::string root = mkdtemp(tmpl);
  for (const char* dir : {"/p", "/p/drive_c", "/p/drive_c/Program Files", "/p/drive_c/Program Files/FS9", "/p/dosdevices"})
    mkdir((root + dir).c_str(), 0777);
  ASSERT_EQ(symlink("../drive_c", (root + "/p/dosdevices/c:").c_str()), 0);

  struct {
    std::string typed;
    std::string engine;
  } cases[] = {
      {root + "/p/drive_c/Program Files/FS9", "C:\\Program Files\\FS9\\"},
      {root + "/p/drive_c/program files/fs9/", "C:\\Program Files\\FS9\\"},
      {root + "/p/drive_c", "C:\\"},
      {root + "/p", root + "/p/"},  // the prefix itself is on no drive
  };
  for (const auto& c : cases) {
    PosixCliHost host("test");
    EXPECT_EQ(host.SimFolder(c.typed), c.engine) << c.typed;
  }
  PosixCliHost host("test");
  EXPECT_EQ(host.DataFolder(root + "/data/new", true), root + "/data/new/");
  struct stat st;
  EXPECT_EQ(stat((root + "/data/new").c_str(), &st), 0);
  std::system(("rm -rf '" + root + "'").c_str());
}

}  // namespace
}  // namespace korvalin
