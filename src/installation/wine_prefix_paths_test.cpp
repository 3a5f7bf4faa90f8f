/*
 * Tests how the simulators' folders and the user's folders are read from the registry files of a
 * Wine prefix. Each test writes system.reg and user.reg as text into a file system in memory,
 * calls FindPathsInWinePrefix and compares the folders it returns, and one test its warnings as
 * well. Between them they cover the choice between the plain key and its Wow6432Node copy, files
 * that are missing or damaged, values of the wrong kind, and the 64-bit view Prepar3D uses.
 */
#include "installation/wine_prefix_paths.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// Ends with "/" because the registry file names are appended to it directly.
const char kPrefix[] = "/home/pilot/.wine/";

// The registry files of a prefix as Wine writes them; `arch` is "win32" or "win64", and
// `fs9Key` is where FS9's installer left its key.
std::string SystemReg(const std::string& arch, const std::string& fs9Key, const std::string& fs9Path) {
  // Backslashes are doubled twice, once for C++ and once for the registry file: "C:\\\\FS9" in a
  // test is C:\\FS9 in the file and C:\FS9 as a value. Keys and paths passed in must therefore
  // come with the file's doubling. The dword is hexadecimal: 00000419 is 1049.
  return "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=" + arch + "\n\n[" + fs9Key +
         "] 1797415082\n#time=1dd8d43f060fa40\n\"EXE Path\"=\"" + fs9Path +
         "\"\n\n"
         "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0] 1797415082\n"
         "\"SetupPath\"=\"D:\\\\FSX\\\\\"\n\"LangID\"=dword:00000419\n\n"
         "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1797415082\n"
         "\"Common AppData\"=\"C:\\\\ProgramData\"\n";
}

// The documents folder has a letter outside ASCII, which the file holds as the escape \x00f6. The
// value has no backslash at its end.
const char kUserReg[] =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1797415082\n"
    "\"Personal\"=\"C:\\\\users\\\\J\\x00f6rg\\\\Documents\"\n\n"
    "[Control Panel\\\\International] 1797415082\n\"LocaleName\"=\"nb-NO\"\n";

// The same folder as it must come out: the escaped letter as the two UTF-8 bytes C3 B6, and a
// backslash added at the end.
const char kDocs[] = "C:\\users\\J\xc3\xb6rg\\Documents\\";

struct PrefixCase {
  const char* what;
  std::string systemReg;
  // Empty when the key must not be found.
  std::string fs9;  // the FS9 root found
};

TEST(WinePrefixPathsTest, FindsWhatTheWindowsProgramFinds) {
  const char* wow = "Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0";
  const char* plain = "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0";
  // The rows differ only in the architecture and the place of the FS9 key, so the checks on the
  // other folders hold for each of them. The last row has both keys with different paths, so the
  // folder found tells which key was read.
  const PrefixCase cases[] = {
      {"64-bit prefix, key where 32-bit programs write", SystemReg("win64", wow, "C:\\\\FS9"), "C:\\FS9\\"},
      {"64-bit prefix, key in the plain place", SystemReg("win64", plain, "C:\\\\FS9"), "C:\\FS9\\"},
      {"32-bit prefix", SystemReg("win32", plain, "C:\\\\FS9"), "C:\\FS9\\"},
      {"32-bit prefix ignores Wow6432Node", SystemReg("win32", wow, "C:\\\\FS9"), ""},
      {"64-bit prefix: Wow6432Node wins over the plain key",
       SystemReg("win64", wow, "C:\\\\FS9") + "[" + plain + "] 1\n\"EXE Path\"=\"E:\\\\Other\"\n", "C:\\FS9\\"},
  };
  for (const PrefixCase& c : cases) {
    // Adds the case's name to any failure in this round of the loop.
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    fs.AddFile(std::string(kPrefix) + "system.reg", c.systemReg);
    fs.AddFile(std::string(kPrefix) + "user.reg", kUserReg);
    // Drive paths go in as they are, beside the host paths of the registry files: this file system
    // needs no mapping of drive letters to the prefix.
    fs.AddFolder(std::string(kDocs) + "Flight Simulator Files");
    fs.AddFolder(std::string(kDocs) + "\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb\xd1\x8b Flight Simulator X");
    const InstallPaths p = FindPathsInWinePrefix(fs, kPrefix);
    EXPECT_EQ(p.folders.Root(Sim::FS9), c.fs9);
    EXPECT_EQ(p.folders.Root(Sim::FSX), "D:\\FSX\\");
    EXPECT_EQ(p.folders.documentsPath, kDocs);
    EXPECT_EQ(p.folders.commonDataPath, "C:\\ProgramData\\");
    // No registry value names this folder; it lies below the common data folder.
    EXPECT_EQ(p.folders.dataFolder, "C:\\ProgramData\\Vornholt Soft\\Tasmerin\\");
    EXPECT_EQ(p.folders.language, "nb-NO");  // MSFS names its airports in the pilot's language
    EXPECT_EQ(p.PlnFolder(Sim::FS9), std::string(kDocs) + "Flight Simulator Files\\");
    // LangID 1049 names the Russian documents folder.
    EXPECT_EQ(p.PlnFolder(Sim::FSX),
              std::string(kDocs) + "\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb\xd1\x8b Flight Simulator X\\");
  }
}

TEST(WinePrefixPathsTest, MissingOrDamagedRegistryNamesNothing) {
  // A null pointer leaves the file out, while "" adds an empty one; the two must give the same
  // result. In the later rows a key lacks its closing bracket, a value stops before its closing
  // quote, and the documents folder is a number where a string belongs.
  struct Case {
    const char* what;
    const char* systemReg;  // nullptr: no file
    const char* userReg;
  } cases[] = {
      {"no registry files", nullptr, nullptr},
      {"empty files", "", ""},
      {"garbage", "\x01\x02[[[\"\"==\\\n\xff",
       "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders\n"},
      {"cut in the middle of a value",
       "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1\n\"EXE Path\"=\"C:\\\\F",
       "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] "
       "1\n\"Personal\"=dword:00000001\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    if (c.systemReg) fs.AddFile(std::string(kPrefix) + "system.reg", c.systemReg);
    if (c.userReg) fs.AddFile(std::string(kPrefix) + "user.reg", c.userReg);
    // No list for warnings is passed, which is allowed; this test looks only at the folders.
    const InstallPaths p = FindPathsInWinePrefix(fs, kPrefix);
    EXPECT_EQ(p.folders.Root(Sim::FS9), "");
    EXPECT_EQ(p.folders.Root(Sim::FSX), "");
    // Empty, not "\": FindPathsInWinePrefix clears a documents folder that is only a backslash,
    // together with the PLN folders, so that nothing is looked for in the drive's root.
    EXPECT_EQ(p.folders.documentsPath, "");
    EXPECT_EQ(p.PlnFolder(Sim::FS9), "");
    EXPECT_EQ(p.folders.commonDataPath, "C:\\ProgramData\\") << "where Wine puts it";
  }
}

// A value that names no folder is passed over as missing, as is one of the wrong type:
// each leaves a warning naming the value, its key and its file, and the rest is found.
TEST(WinePrefixPathsTest, WhatNamesNoFolderIsMissingAndSaidSo) {
  MemoryFileSystem fs;
  // Three ways to be unusable: a number where a path belongs, a path without a drive, and a
  // language number written as a string. "1049" would be the right number, but its type decides.
  fs.AddFile(std::string(kPrefix) + "system.reg",
             "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1\n\"EXE Path\"=dword:00000001\n"
             "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0] 1\n\"SetupPath\"=\"FSX\"\n"
             "\"LangID\"=\"1049\"\n");
  // The user's file is whole, so the documents folder must be found in spite of the faults in the
  // other file.
  fs.AddFile(std::string(kPrefix) + "user.reg", kUserReg);
  std::vector<std::string> warnings;
  const InstallPaths p = FindPathsInWinePrefix(fs, kPrefix, &warnings);
  EXPECT_EQ(p.folders.Root(Sim::FS9), "");
  EXPECT_EQ(p.folders.Root(Sim::FSX), "");
  EXPECT_EQ(p.folders.documentsPath, kDocs);
  // The key as the program asks for it; Wine's keys match without regard to case.
  const std::string key = "[SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\";
  // Compares the whole list, so the order counts and one warning more or less fails the test. Keys
  // appear here with single backslashes, unlike in the file.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "Warning: the value \"EXE Path\" of " + key +
                              "9.0] in /home/pilot/.wine/system.reg is not a "
                              "string; it is taken as missing.",
                          "Warning: the value \"SetupPath\" of " + key +
                              "10.0] in /home/pilot/.wine/system.reg is a "
                              "relative path (FSX), not a folder on a drive; it is taken as missing.",
                          "Warning: the value \"LangID\" of " + key +
                              "10.0] in /home/pilot/.wine/system.reg is not a "
                              "number (DWORD); it is taken as missing.",
                      }));
}

// Prepar3D writes its machine key in the 64-bit view, which in a 64-bit prefix is the key as
// named and never the Wow6432Node copy; the user's application data folders come from
// user.reg.
TEST(WinePrefixPathsTest, FindsPrepar3dInThe64BitViewAndTheUsersApplicationData) {
  const std::string machineKey = "Software\\\\Lockheed Martin\\\\Prepar3D v5";
  const std::string wowKey = "Software\\\\Wow6432Node\\\\Lockheed Martin\\\\Prepar3D v5";
  // Both files have a key of this name: system.reg holds the folder common to all users in it,
  // user.reg the user's own folders.
  const std::string shellFolders =
      "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1\n";
  const struct {
    const char* what;
    std::string key;
    const char* root;
  } cases[] = {
      {"the 64-bit view", machineKey, "C:\\P3D5\\"},
      {"only a Wow6432Node copy", wowKey, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    fs.AddFile(std::string(kPrefix) + "system.reg", "WINE REGISTRY Version 2\n\n#arch=win64\n\n[" + c.key +
                                                        "] 1\n\"SetupPath\"=\"C:\\\\P3D5\"\n\n" + shellFolders +
                                                        "\"Common AppData\"=\"C:\\\\ProgramData\"\n");
    fs.AddFile(std::string(kPrefix) + "user.reg", "WINE REGISTRY Version 2\n\n#arch=win64\n\n" + shellFolders +
                                                      "\"Local AppData\"=\"C:\\\\users\\\\pilot\\\\AppData\\\\Local\"\n"
                                                      "\"AppData\"=\"C:\\\\users\\\\pilot\\\\AppData\\\\Roaming\"\n");
    // The program file is there in both rows, so an empty root in the second can only come from
    // the key.
    fs.AddFile("C:\\P3D5\\Prepar3D.exe", "");
    const InstallPaths p = FindPathsInWinePrefix(fs, kPrefix);
    EXPECT_EQ(p.folders.Root(Sim::P3D5), c.root);
    // Checked in both rows: the user's folders do not depend on whether the simulator was found.
    // The value named just "AppData" is the roaming one.
    EXPECT_EQ(p.folders.localAppDataPath, "C:\\users\\pilot\\AppData\\Local\\");
    EXPECT_EQ(p.folders.roamingAppDataPath, "C:\\users\\pilot\\AppData\\Roaming\\");
  }
}

}  // namespace
}  // namespace korvalin
