#include "airportdb/library/scenery_paths.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(ResolveLibraryPathTest, RelativeToTheBaseAbsoluteAsItIs) {
  struct {
    const char* value;
    const char* resolved;  // null: refused
  } cases[] = {
      {"Scenery\\World", "C:\\P3D\\Scenery\\World"},
      {"D:\\Addons\\EHAM", "D:\\Addons\\EHAM"},
      {"d:/addons/./x/../EHAM/", "d:\\addons\\EHAM\\"},
      {"..\\..\\..\\Outside", "C:\\Outside"},  // ".." stops at the drive's root
      {"\\Addons", "C:\\Addons"},              // the base's drive
      {"", "C:\\P3D\\"},
      {"\\\\server\\share\\EHAM", nullptr},
      {"\\\\?\\UNC\\server\\share\\EHAM", nullptr},
      {"\\\\.\\pipe\\x", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> path = ResolveLibraryPath(c.value, "C:\\P3D\\");
    EXPECT_EQ(path.value_or("refused"), c.resolved ? c.resolved : "refused") << c.value;
  }
  // A host folder as the base, as the command line gives a root on Linux.
  EXPECT_EQ(ResolveLibraryPath("Scenery\\World", "/home/pilot/P3D/"), "/home/pilot/P3D/Scenery/World");
  // No root known: the folder as scenery.cfg writes it.
  EXPECT_EQ(ResolveLibraryPath("Scenery\\World", ""), "Scenery\\World");
  EXPECT_EQ(ResolveLibraryPath("\\\\server\\share", ""), std::nullopt);
}

TEST(BglFolderOfTest, TheSceneryFolderOfAnAreaOrTheFolderItself) {
  struct {
    const char* area;
    const char* bgl;
  } cases[] = {
      {"D:\\Addons\\EHAM", "D:\\Addons\\EHAM\\scenery"},
      {"D:\\Addons\\EHAM\\", "D:\\Addons\\EHAM\\scenery"},
      {"D:\\Addons\\EHAM\\scenery", "D:\\Addons\\EHAM\\scenery"},
      {"D:\\Addons\\EHAM\\SCENERY\\\\", "D:\\Addons\\EHAM\\SCENERY"},
      {"D:\\Addons\\My scenery", "D:\\Addons\\My scenery\\scenery"},
      {"D:\\Scenery\\EHAM", "D:\\Scenery\\EHAM\\scenery"},
      {"C:\\", "C:\\scenery"},
      {"/home/pilot/P3D/Scenery/World", "/home/pilot/P3D/Scenery/World/scenery"},
  };
  for (const auto& c : cases) EXPECT_EQ(BglFolderOf(c.area), c.bgl) << c.area;
}

}  // namespace
}  // namespace korvalin
