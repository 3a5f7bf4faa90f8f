/*
 * Checks the path helpers on fixed strings, so the tests need no such folders and give the same
 * result on any host. One table drives MakeAbsolute through relative, rooted, drive and UNC paths;
 * a second test covers the two trailing-backslash helpers.
 */
#include "common/win_path.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(MakeAbsoluteTest, ResolvesLikeGetFullPathNameAgainstTheGivenFolder) {
  struct {
    const char* path;
    // Either style of absolute folder; a base from "/" also turns the backslashes of a relative
    // path into slashes.
    const char* base;
    const char* result;
  } cases[] = {
      {"Scenery\\World\\scenery", "C:\\FS9\\", "C:\\FS9\\Scenery\\World\\scenery"},
      {"D:\\Addon\\Airport\\scenery", "C:\\FS9\\", "D:\\Addon\\Airport\\scenery"},
      {"\\scenery", "C:\\FS9\\", "C:\\scenery"},
      {"..\\Addons\\X\\scenery", "C:\\FS9\\", "C:\\Addons\\X\\scenery"},
      {".\\Scenery\\.\\World\\scenery", "C:\\FS9\\", "C:\\FS9\\Scenery\\World\\scenery"},
      {"..\\..\\..\\scenery", "C:\\FS9\\", "C:\\scenery"},
      {"Scenery/World/scenery", "C:\\FS9\\", "C:\\FS9\\Scenery\\World\\scenery"},
      {"\\\\server\\share\\x\\scenery", "C:\\FS9\\", "\\\\server\\share\\x\\scenery"},
      {"Scenery\\World\\scenery", "/opt/fs9/", "/opt/fs9/Scenery/World/scenery"},
      {"\\scenery", "/opt/fs9/", "/scenery"},
      {"Scenery\\", "C:\\FS9", "C:\\FS9\\Scenery\\"},
  };
  // The message names path and base, since all rows share this one line.
  for (const auto& c : cases) EXPECT_EQ(MakeAbsolute(c.path, c.base), c.result) << c.path << " in " << c.base;
}

// Each helper also gets a path already in the wanted form, which must come back unchanged.
TEST(TrailingBackslashTest, AddsAndRemovesOne) {
  EXPECT_EQ(WithTrailingBackslash("D:\\FS9"), "D:\\FS9\\");
  EXPECT_EQ(WithTrailingBackslash("D:\\FS9\\"), "D:\\FS9\\");
  EXPECT_EQ(WithoutTrailingBackslash("D:\\FS9\\"), "D:\\FS9");
  EXPECT_EQ(WithoutTrailingBackslash("D:\\FS9"), "D:\\FS9");
}

}  // namespace
}  // namespace korvalin
