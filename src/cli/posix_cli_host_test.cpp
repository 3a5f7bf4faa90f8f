#include "cli/posix_cli_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "bglwriter/bgl_writer.h"

namespace korvalin {
namespace {

namespace fsys = std::filesystem;

// The registry files as Wine writes them. FS9's installer, a 32-bit program, leaves its
// key below Wow6432Node in a 64-bit prefix; the plain key there belongs to something else.
const char kWow[] = "Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0";
const char kPlain[] = "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0";

std::string SystemReg(const std::string& arch, const std::string& fs9Key, const std::string& decoyKey) {
  std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=" + arch + "\n\n[" +
                     fs9Key + "] 1797415082\n#time=1dd8d43f060fa40\n\"EXE Path\"=\"C:\\\\Program Files\\\\FS9\"\n\n";
  if (!decoyKey.empty()) text += "[" + decoyKey + "] 1797415082\n\"EXE Path\"=\"E:\\\\Other\"\n\n";
  return text;
}

// The documents folder of user "Jörg", escaped as Wine escapes what is not ASCII.
const char kUserReg[] =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1797415082\n"
    "\"Personal\"=\"C:\\\\users\\\\J\\x00f6rg\\\\Documents\"\n";
const char kDocs[] = "C:\\users\\J\xc3\xb6rg\\Documents\\";
const char kPlans[] = "C:\\Program Files\\FS9\\iFly\\737NG\\navdata\\FLTPLAN\\";

struct CliRun {
  int code;
  std::string out;
  std::string err;
};

// A home with a Wine prefix in ~/.wine holding FS9 with one airport file, the iFly 737NG's
// plan folder and the user's documents; the environment points at that home only.
class WinePrefixTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/korvalin-prefix-XXXXXX";
    root_ = mkdtemp(tmpl);
    home_ = root_ + "/home";
    prefix_ = home_ + "/.wine";
    for (const char* name : {"HOME", "WINEPREFIX", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      savedEnv_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    setenv("HOME", home_.c_str(), 1);
    unsetenv("WINEPREFIX");
    setenv("XDG_DATA_HOME", (root_ + "/xdg").c_str(), 1);
    fsys::create_directories(prefix_ + "/dosdevices");
    fsys::create_directories(prefix_ + "/drive_c/ProgramData");
    fsys::create_symlink("../drive_c", prefix_ + "/dosdevices/c:");
    Write("drive_c/Program Files/FS9/scenery.cfg", "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
    Write("drive_c/Program Files/FS9/Scenery/World/scenery/ap.bgl",
          bglwriter::AirportFile({bglwriter::MakeAirport("EHAM", 52.308056, 4.763889, -11, "Schiphol"),
                                  bglwriter::MakeAirport("3N6", 40.215, -74.1, 95, "Old Bridge")}));
    fsys::create_directories(prefix_ + "/drive_c/Program Files/FS9/iFly/737NG/navdata/FLTPLAN");
    fsys::create_directories(prefix_ + "/drive_c/users/J\xc3\xb6rg/Documents/Flight Simulator Files");
    Write("system.reg", SystemReg("win64", kWow, kPlain));
    Write("user.reg", kUserReg);
  }
  void TearDown() override {
    for (const auto& [name, value] : savedEnv_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    fsys::remove_all(root_);
  }
  // Writes a file below the prefix.
  void Write(const std::string& path, const std::string& text) {
    const fsys::path full = prefix_ + "/" + path;
    fsys::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
  }
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  CliRun Cli(const std::vector<std::string>& args) {
    PosixCliHost host("test");
    std::ostringstream out, err;
    const int code = RunCli(args, out, err, host);
    return {code, out.str(), err.str()};
  }
  std::string Real(const std::string& path) { return fsys::canonical(path).string(); }

  std::string root_, home_, prefix_;
  std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
};

// What korvalin.exe in the prefix would find, and its data folder: the table built here
// is the one the window there reads.
TEST_F(WinePrefixTest, PathsBuildAndConvertNeedNoOptions) {
  const struct {
    const char* what;
    std::string systemReg;
  } cases[] = {
      {"64-bit prefix: Wow6432Node before the plain key", SystemReg("win64", kWow, kPlain)},
      {"32-bit prefix", SystemReg("win32", kPlain, "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("system.reg", c.systemReg);
    CliRun r = Cli({"paths"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("MyDocsPath\t") + kDocs + "\nCommonDataPath\tC:\\ProgramData\\\n" +
                         "FS9Path\tC:\\Program Files\\FS9\\\nFSXPath\t\nFS9PlnPath\t" + kDocs +
                         "Flight Simulator Files\\\nFSXPlnPath\t" + kDocs +
                         "\nDataFolder\tC:\\ProgramData\\Vornholt Soft\\Tasmerin\\\nAircraftState\t1000\n" +
                         "WinePrefix\t" + Real(prefix_) + "/\n");

    fsys::remove_all(prefix_ + "/drive_c/ProgramData/Vornholt Soft");
    r = Cli({"build-db"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Airports' database is created successfully.\nScenery folders: 1, BGL files: 1, airports: 2, "
                     "damaged files: 0\n");
    EXPECT_TRUE(fsys::is_regular_file(prefix_ + "/drive_c/ProgramData/Vornholt Soft/Tasmerin/airpd_fs9.dat"));

    std::ofstream(root_ + "/p.fltplan") << "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n";
    r = Cli({"convert", root_ + "/p.fltplan", root_ + "/p.PLN"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(Read(root_ + "/p.PLN").find("departure_id=EHAM, N52* 18.48', E4* 45.83', -000011.00\r\n"),
              std::string::npos);
  }
}

// A registry that cannot be read names no simulator: the commands say what is missing.
TEST_F(WinePrefixTest, DamagedOrMissingRegistryFilesNameNothing) {
  const struct {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"no registry files", [&] { fsys::remove(prefix_ + "/system.reg"), fsys::remove(prefix_ + "/user.reg"); }},
      {"a folder where the file should be",
       [&] { fsys::remove(prefix_ + "/system.reg"), fsys::create_directory(prefix_ + "/system.reg"); }},
      {"garbage", [&] { Write("system.reg", "\x01\x02[[[\"\"==\\\n\xff"), Write("user.reg", std::string(5, '\0')); }},
      {"cut in the middle of the key's value",
       [&] {
         const std::string whole = SystemReg("win64", kWow, "");
         Write("system.reg", whole.substr(0, whole.find("FS9\"")));
       }},
      {"the key missing", [&] { Write("system.reg", SystemReg("win64", "Software\\\\Other", "")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fsys::remove_all(prefix_ + "/system.reg");
    Write("system.reg", SystemReg("win64", kWow, kPlain));
    Write("user.reg", kUserReg);
    c.damage();
    CliRun r = Cli({"paths"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\nFS9Path\t\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nDataFolder\tC:\\ProgramData\\Vornholt Soft\\Tasmerin\\\n"), std::string::npos) << r.out;
    r = Cli({"build-db"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Airports' database is failed. Please, check all necessary paths.\n");
    r = Cli({"convert", "--all"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "No iFly plan folder was found. Please, check the simulators' paths (korvalin paths).\n");
  }
}

TEST_F(WinePrefixTest, ConvertAllWritesEveryPlanItCanAndSaysWhichFailed) {
  ASSERT_EQ(Cli({"build-db"}).code, 0);
  Write("drive_c/Program Files/FS9/iFly/737NG/navdata/FLTPLAN/EHAM3N6.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  Write("drive_c/Program Files/FS9/iFly/737NG/navdata/FLTPLAN/BROKEN.FLTPLAN", "EHAM,\r\nZZZZ,\r\n18L,\r\n9000,\r\n");
  Write("drive_c/Program Files/FS9/iFly/737NG/navdata/FLTPLAN/notes.txt", "not a plan");
  const std::string pln = prefix_ + "/drive_c/users/J\xc3\xb6rg/Documents/Flight Simulator Files/EHAM3N6_737NG.PLN";
  const std::string broken = std::string(kPlans) + "BROKEN.FLTPLAN: The destination airport \"ZZZZ\" is not in the "
                             "airports' database. Please, rebuild the database or check the code.\n";
  const std::string good =
      std::string(kPlans) + "EHAM3N6.fltplan -> " + kDocs + "Flight Simulator Files\\EHAM3N6_737NG.PLN\n";

  CliRun r = Cli({"convert", "--all", "--dry-run"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kPlans) + "BROKEN.FLTPLAN -> " + kDocs + "Flight Simulator Files\\BROKEN_737NG.PLN\n" +
                       good + "Plans: 2, nothing written (dry run)\n");
  EXPECT_FALSE(fsys::exists(pln));

  Write("drive_c/users/J\xc3\xb6rg/Documents/Flight Simulator Files/EHAM3N6_737NG.PLN", "an older plan");
  r = Cli({"convert", "--all"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, broken + good + "Plans: 2, converted: 1, failed: 1\n");
  EXPECT_NE(Read(pln).find("departure_id=EHAM"), std::string::npos);

  // Only the FSX aircraft's plans: none of its folders is there.
  r = Cli({"convert", "--all", "--aircraft", "737NGX"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "No iFly plan folder was found. Please, check the simulators' paths (korvalin paths).\n");
}

// The prefix named wins over $WINEPREFIX, which wins over ~/.wine; without any, the
// folders are those of Linux as before.
TEST_F(WinePrefixTest, ThePrefixChosen) {
  const std::string other = root_ + "/other";
  fsys::create_directories(other + "/dosdevices");
  const std::string otherLine = "WinePrefix\t" + Real(other) + "/\n";
  const std::string homeLine = "WinePrefix\t" + Real(prefix_) + "/\n";
  const struct {
    const char* env;  // nullptr: unset
    std::vector<std::string> options;
    std::string lastLine;
  } cases[] = {
      {nullptr, {}, homeLine},
      {"", {}, homeLine},
      {"OTHER", {}, otherLine},
      {"OTHER", {"--wine-prefix", "~/.wine"}, homeLine},
      {"/nowhere", {"--wine-prefix", "OTHER"}, otherLine},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"paths"};
    for (const std::string& o : c.options) args.push_back(o == "OTHER" ? other : o);
    if (!c.env) unsetenv("WINEPREFIX");
    else setenv("WINEPREFIX", std::string(c.env) == "OTHER" ? other.c_str() : c.env, 1);
    CliRun r = Cli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(r.out.rfind("WinePrefix")), c.lastLine) << testing::PrintToString(args);
  }

  // No prefix: the documents are the home and the data folder is Linux's own.
  fsys::remove_all(prefix_);
  unsetenv("WINEPREFIX");
  CliRun r = Cli({"paths"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "MyDocsPath\t" + home_ + "/\nCommonDataPath\t" + root_ + "/xdg/\nFS9Path\t\nFSXPath\t\n" +
                       "FS9PlnPath\t" + home_ + "/\nFSXPlnPath\t" + home_ + "/\nDataFolder\t" + root_ +
                       "/xdg/Vornholt Soft/Tasmerin/\nAircraftState\t0000\nWinePrefix\t\n");

  r = Cli({"paths", "--wine-prefix", root_});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "\"" + root_ + "\" is not a Wine prefix: it has no dosdevices folder.\n");
}

// A simulator in another prefix than ~/.wine: that prefix is then the one meant.
TEST_F(WinePrefixTest, SimulatorInAWinePrefixIsAddressedByDriveLetterWhateverTheCase) {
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
  PosixCliHost other("test");
  other.SimFolder(root + "/p/drive_c/Program Files/FS9");
  EXPECT_EQ(other.WinePrefix(), Real(root + "/p") + "/");
  PosixCliHost host("test");
  EXPECT_EQ(host.DataFolder(root + "/data/new", true), root + "/data/new/");
  struct stat st;
  EXPECT_EQ(stat((root + "/data/new").c_str(), &st), 0);
  std::system(("rm -rf '" + root + "'").c_str());
}

// A quoted "~" reaches the program as typed; it still means the home, as in the shell.
TEST_F(WinePrefixTest, ALeadingTildeIsTheHome) {
  PosixCliHost host("test");
  const struct {
    const char* typed;
    std::string expanded;
  } cases[] = {
      {"~", home_},
      {"~/.wine/drive_c", home_ + "/.wine/drive_c"},
      {"~other/x", "~other/x"},  // another user's home is not looked up
      {"plans/~/x", "plans/~/x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(host.ExpandPath(c.typed), c.expanded) << c.typed;

  fsys::remove_all(prefix_ + "/system.reg");  // the folders come from the options alone
  std::ofstream(home_ + "/p.fltplan") << "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n";
  CliRun r = Cli({"build-db", "--fs9-root", "~/.wine/drive_c/Program Files/FS9", "--data-dir", "~/data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fsys::is_regular_file(home_ + "/data/airpd_fs9.dat"));
  r = Cli({"convert", "~/p.fltplan", "~/p.PLN", "--data-dir", "~/data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fsys::is_regular_file(home_ + "/p.PLN"));
  // A folder made for the PLN files, which are named by the plan's base name on the host.
  r = Cli({"convert", "~/p.fltplan", "--out-dir", "~/out/new", "--aircraft", "747-400", "--data-dir", "~/data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, home_ + "/p.fltplan -> " + home_ + "/out/new/p_744.PLN\nPlans: 1, converted: 1, failed: 0\n");
  EXPECT_TRUE(fsys::is_regular_file(home_ + "/out/new/p_744.PLN"));
}

}  // namespace
}  // namespace korvalin
