/*
 * Pins down how the path helpers treat separators, dots and drives, mostly through tables whose
 * failures print the path concerned. The functions only look at text, so none of the files named
 * needs to exist.
 */
#include "common/file_names.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

// The dot's position within the name decides: in ".x.fltplan" the last dot is at index 2 and is
// cut there, while in ".fltplan" it is at 0 and the name stays whole.
TEST(FileBaseNameTest, NameWithoutFolderAndLastExtension) {
  struct Case {
    const char* path;
    const char* base;
  } cases[] = {
      {"", ""},
      {"C:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\ABCD.FLTPLAN", "ABCD"},
      {"EDDFEGLL.fltplan", "EDDFEGLL"},
      {"C:\\plans\\a.b.fltplan", "a.b"},
      {"C:\\plans\\NOEXT", "NOEXT"},
      {"C:\\plans\\.fltplan", ".fltplan"},  // its only dot is its first character
      {"C:\\plans\\.x.fltplan", ".x"},
      {"C:\\plans\\trail.", "trail"},
      {"C:\\plans\\", ""},
      {"C:\\my.plans\\KJFK", "KJFK"},                         // a dot in the folder is no extension
      {"/home/pilot/my.plans/EDDFEGLL.fltplan", "EDDFEGLL"},  // a Linux host path
      {"C:\\plans/KJFK.x\\KLAX.fltplan", "KLAX"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileBaseName(c.path), c.base) << c.path;
}

// "C:.pln\x" has a dot, but the backslash after it is found first from the end, so there is no
// extension.
TEST(FileExtensionTest, LastDotAfterTheLastBackslashOrColon) {
  struct Case {
    const char* path;
    const char* ext;
  } cases[] = {
      {"C:\\a\\ABCD.FLTPLAN", ".FLTPLAN"},
      {"C:\\a.b\\ABCD", ""},
      {"C:x.pln", ".pln"},
      {"C:.pln\\x", ""},
      {"a.b.PLN", ".PLN"},
      {"", ""},
      {"C:\\a\\", ""},
      {"/home/my.plans/KJFK", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExtension(c.path), c.ext) << c.path;
}

// Sizes must match as well as letters, so ".PLNX" is not ".PLN", and "X.fltplan.txt" counts as
// ".txt" only.
TEST(HasExtensionTest, LettersInAnyCaseButTheWholeExtension) {
  struct Case {
    const char* path;
    const char* ext;
    bool has;
  } cases[] = {
      {"C:\\a\\abcd.fltplan", ".FLTPLAN", true},
      {"C:\\a\\X.pln", ".PLN", true},
      {"C:\\a\\X.Pln", ".PLN", true},
      {"C:\\a\\X.PLNX", ".PLN", false},
      {"C:\\a\\X.PL", ".PLN", false},
      {"C:\\a\\XPLN", ".PLN", false},
      {"C:\\a.PLN\\X", ".PLN", false},
      {"C:\\a\\X.fltplan.txt", ".FLTPLAN", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasExtension(c.path, c.ext), c.has) << c.path;
}

// The backslash at index 2 after a colon is kept; the one at index 8 in "C:\plans\ABCD.FLTPLAN" is
// dropped.
TEST(DialogFolderOfTest, KeepsTheBackslashOnlyAfterADrive) {
  EXPECT_EQ(DialogFolderOf("C:\\plans\\ABCD.FLTPLAN"), "C:\\plans");
  EXPECT_EQ(DialogFolderOf("C:\\ABCD.FLTPLAN"), "C:\\");
  EXPECT_EQ(DialogFolderOf("ABCD.FLTPLAN"), "");
  EXPECT_EQ(DialogFolderOf(""), "");
}

}  // namespace
}  // namespace korvalin
