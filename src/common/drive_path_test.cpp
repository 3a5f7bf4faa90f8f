/*
 * Runs one table of Windows paths through ResolveDrivePath and checks both halves of the result.
 * Rows with problem None expect a normalised path; the others expect an empty path along with the
 * reason.
 */
#include "common/drive_path.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// In the row that climbs from C:\a to \tmp\x, the first ".." removes "a" and the later ones find
// no name left to remove, so they do nothing. Steps are compared as whole names, which is why "
// .." with its leading blank survives.
TEST(ResolveDrivePathTest, StaysOnTheDriveAsWineDoes) {
  using P = DrivePathProblem;
  const struct {
    const char* value;
    const char* path;
    P problem;
  } cases[] = {
      {"C:\\Program Files\\FS9", "C:\\Program Files\\FS9", P::None},
      {"D:\\FSX\\", "D:\\FSX\\", P::None},
      {"c:/users/pilot//Documents/", "C:\\users\\pilot\\Documents\\", P::None},
      {"C:\\", "C:\\", P::None},
      {"C:\\.\\a\\.\\b", "C:\\a\\b", P::None},
      {"C:\\a\\..\\b", "C:\\b", P::None},
      // ".." never climbs above the drive: the prefix's drive_c is the ceiling.
      {"C:\\..\\..\\outside", "C:\\outside", P::None},
      {"C:\\a\\..\\..\\..\\..\\..\\..\\tmp\\x", "C:\\tmp\\x", P::None},
      {"C:\\..", "C:\\", P::None},
      {"\\\\?\\C:\\FS9\\..\\..\\x", "C:\\x", P::None},
      {"\\??\\d:\\FSX", "D:\\FSX", P::None},
      {"\\\\.\\C:\\FS9", "C:\\FS9", P::None},
      // Names that only look like steps are names.
      {"C:\\...\\..x\\ ..", "C:\\...\\..x\\ ..", P::None},
      {"", "", P::Empty},
      {"reldocs", "", P::Relative},
      {".", "", P::Relative},
      {"..\\..\\etc", "", P::Relative},
      {"C:", "", P::Relative},
      {"C:docs", "", P::Relative},
      {"1:\\x", "", P::Relative},
      {"\\tmp\\x", "", P::NoDrive},
      {"/tmp/x", "", P::NoDrive},
      {"\\", "", P::NoDrive},
      {"\\\\server\\share\\x", "", P::Network},
      {"//server/share", "", P::Network},
      {"\\\\?\\UNC\\server\\share", "", P::Network},
      {"\\\\.\\pipe\\x", "", P::Network},
      {"\\\\?\\", "", P::Network},
  };
  for (const auto& c : cases) {
    const DrivePath resolved = ResolveDrivePath(c.value);
    // Path and problem are checked separately, so a refused value that still carried part of a
    // path would fail too.
    EXPECT_EQ(resolved.path, c.path) << c.value;
    EXPECT_EQ(resolved.problem, c.problem) << c.value;
  }
}

}  // namespace
}  // namespace korvalin
