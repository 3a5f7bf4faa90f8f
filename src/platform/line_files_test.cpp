/*
 * Checks the exact bytes that SaveLines leaves and that an empty file loads as no lines.
 */
#include "platform/line_files.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

TEST(LineFilesTest, SavedLinesEndWithCrLfAndReplaceTheFile) {
  MemoryFileSystem fs;
  fs.AddFolder("C:\\data");
  fs.AddFile("C:\\data\\x.txt", "old contents that are longer");
  // The empty middle line still gets its own CR LF, hence two in a row.
  SaveLines(fs, "C:\\data\\x.txt", {"one", "", "three"});
  EXPECT_EQ(fs.Contents("C:\\data\\x.txt"), "one\r\n\r\nthree\r\n");
  SaveLines(fs, "C:\\data\\x.txt", {});
  EXPECT_EQ(fs.Contents("C:\\data\\x.txt"), "");
  EXPECT_EQ(LoadLines(fs, "c:\\DATA\\X.TXT"), Lines{});
}

}  // namespace
}  // namespace korvalin
