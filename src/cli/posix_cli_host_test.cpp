#include "cli/posix_cli_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "bglwriter/bgl_writer.h"
#include "cli/cli_commands.h"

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
// The same folder below the prefix's drive_c.
const char kPlanFolder[] = "Program Files/FS9/iFly/737NG/navdata/FLTPLAN/";
// What `paths` says of the Prepar3D and MSFS aircraft when no simulator is there.
const std::string kNoLaterPlanFolders =
    "PlanFolder 737NG-P3D4\tnot found\nPlanFolder 747-400-P3D4\tnot found\nPlanFolder 737NG-P3D5\tnot found\n"
    "PlanFolder 747-400-P3D5\tnot found\nPlanFolder 737NG-P3D6\tnot found\nPlanFolder 747-400-P3D6\tnot found\n"
    "PlanFolder 737MAX8-P3D5\tnot found\nPlanFolder 737MAX8-MSFS2020\tnot found\nPlanFolder 737NG-MSFS2020\tnot found\n"
    "PlanFolder 737MAX8-MSFS2024\tnot found\nPlanFolder 737NG-MSFS2024\tnot found\n";
const std::string kNoPlanFolders =
    "PlanFolder 737NG\tnot found\nPlanFolder 747-400\tnot found\nPlanFolder 737NGX\tnot found\n"
    "PlanFolder 747-400X\tnot found\n" +
    kNoLaterPlanFolders;
// The lines of `paths` for the simulators after FSX, none of them found, with `pln` as the
// folder of each Prepar3D version's PLN files and `msfsPln` as MSFS's.
std::string NoLaterRoots() { return "P3D4Path\t\nP3D5Path\t\nP3D6Path\t\nMSFS2020Path\t\nMSFS2024Path\t\n"; }
std::string LaterPlnFolders(const std::string& pln, const std::string& msfsPln) {
  std::string lines;
  for (const char* id : {"P3D4", "P3D5", "P3D6"}) lines += id + ("PlnPath\t" + pln + "\n");
  for (const char* id : {"MSFS2020", "MSFS2024"}) lines += id + ("PlnPath\t" + msfsPln + "\n");
  return lines;
}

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
    EXPECT_EQ(r.out,
              std::string("MyDocsPath\t") + kDocs + "\nCommonDataPath\tC:\\ProgramData\\\n" +
                  "FS9Path\tC:\\Program Files\\FS9\\\nFSXPath\t\n" + NoLaterRoots() + "FS9PlnPath\t" + kDocs +
                  "Flight Simulator Files\\\nFSXPlnPath\t" + kDocs + "\n" + LaterPlnFolders(kDocs, "") +
                  "DataFolder\tC:\\ProgramData\\Vornholt Soft\\Tasmerin\\\n" +
                  "PlanFolder 737NG\tC:\\Program Files\\FS9\\iFly\\737NG\\navdata\\FLTPLAN\\\n" +
                  "PlanFolder 747-400\tnot found\nPlanFolder 737NGX\tnot found\nPlanFolder 747-400X\tnot found\n" +
                  kNoLaterPlanFolders + "WinePrefix\t" + Real(prefix_) + "/\n");

    fsys::remove_all(prefix_ + "/drive_c/ProgramData/Vornholt Soft");
    r = Cli({"build-db"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Airports' database is created successfully.\nScenery folders: 1, BGL files: 1, airports: 2, "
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
  const std::string broken = std::string(kPlans) +
                             "BROKEN.FLTPLAN: The destination airport \"ZZZZ\" is not in the "
                             "airports' database. Please, rebuild the database or check the code.\n";
  const std::string good =
      std::string(kPlans) + "EHAM3N6.fltplan -> " + kDocs + "Flight Simulator Files\\EHAM3N6_737NG.PLN\n";

  // The dry run fails on the broken plan as the run does.
  CliRun r = Cli({"convert", "--all", "--dry-run"});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(r.out, broken + good + "Plans: 2, converted: 1, up to date: 0, failed: 1\nNothing written (dry run)\n");
  EXPECT_FALSE(fsys::exists(pln));

  Write("drive_c/users/J\xc3\xb6rg/Documents/Flight Simulator Files/EHAM3N6_737NG.PLN", "an older plan");
  fsys::last_write_time(
      pln, fsys::last_write_time(prefix_ + "/drive_c/" + kPlanFolder + "EHAM3N6.fltplan") - std::chrono::hours(1));
  r = Cli({"convert", "--all"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, broken + good + "Plans: 2, converted: 1, up to date: 0, failed: 1\n");
  EXPECT_NE(Read(pln).find("departure_id=EHAM"), std::string::npos);

  // Only the FSX aircraft's plans: none of its folders is there.
  r = Cli({"convert", "--all", "--aircraft", "737NGX"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "No iFly plan folder was found. Please, check the simulators' paths (korvalin paths).\n");
}

// The issue a pilot meets in a prefix: a PLN edited by hand after its plan was saved, and
// two plans whose PLN names differ only in case, which are one file for Wine and for us.
// The times are set on the files themselves; the plan's is the reference.
TEST_F(WinePrefixTest, ConvertAllKeepsThePilotsPlnFiles) {
  ASSERT_EQ(Cli({"build-db"}).code, 0);
  const std::string plans = prefix_ + "/drive_c/" + kPlanFolder;
  const std::string plns = prefix_ + "/drive_c/users/J\xc3\xb6rg/Documents/Flight Simulator Files/";
  Write(std::string("drive_c/") + kPlanFolder + "EHAM3N6.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  Write(std::string("drive_c/") + kPlanFolder + "3N6EHAM.FLTPLAN", "3N6,\r\nEHAM,\r\n06,\r\n7000,\r\n");
  Write(std::string("drive_c/") + kPlanFolder + "3n6eham.fltplan", "3N6,\r\nEHAM,\r\n06,\r\n8000,\r\n");
  const auto planTime = fsys::last_write_time(plans + "EHAM3N6.fltplan");
  const std::string docs = std::string(kDocs) + "Flight Simulator Files\\";
  const std::string pair = std::string(kPlans) + "3N6EHAM.FLTPLAN -> " + docs + "3N6EHAM_737NG.PLN\n" + kPlans +
                           "3n6eham.fltplan: The PLN \"" + docs + "3n6eham_737NG.PLN\" would replace the one of \"" +
                           kPlans + "3N6EHAM.FLTPLAN\". Please, rename one of the two plans.\n";
  const std::string converted = std::string(kPlans) + "EHAM3N6.fltplan -> " + docs + "EHAM3N6_737NG.PLN\n";
  const std::string upToDate = std::string(kPlans) + "EHAM3N6.fltplan -> " + docs + "EHAM3N6_737NG.PLN: up to date\n";
  const std::string nothing = "Nothing written (dry run)\n";
  struct Case {
    const char* name;
    std::optional<std::chrono::seconds> plnAge;  // against the plan's time; none: no PLN
    std::vector<std::string> options;
    std::string out;
    bool replaced;
  } cases[] = {
      {"older",
       -std::chrono::seconds(60),
       {},
       pair + converted + "Plans: 3, converted: 2, up to date: 0, failed: 1\n",
       true},
      {"newer",
       std::chrono::seconds(60),
       {},
       pair + upToDate + "Plans: 3, converted: 1, up to date: 1, failed: 1\n",
       false},
      {"equal time",
       std::chrono::seconds(0),
       {},
       pair + upToDate + "Plans: 3, converted: 1, up to date: 1, failed: 1\n",
       false},
      {"missing", std::nullopt, {}, pair + converted + "Plans: 3, converted: 2, up to date: 0, failed: 1\n", true},
      {"newer, forced",
       std::chrono::seconds(60),
       {"--force"},
       pair + converted + "Plans: 3, converted: 2, up to date: 0, failed: 1\n",
       true},
      {"older, dry run",
       -std::chrono::seconds(60),
       {"--dry-run"},
       pair + converted + "Plans: 3, converted: 2, up to date: 0, failed: 1\n" + nothing,
       false},
      {"newer, dry run",
       std::chrono::seconds(60),
       {"--dry-run"},
       pair + upToDate + "Plans: 3, converted: 1, up to date: 1, failed: 1\n" + nothing,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fsys::directory_entry& e : fsys::directory_iterator(plns)) fsys::remove(e.path());
    if (c.plnAge) {
      std::ofstream(plns + "EHAM3N6_737NG.PLN") << "edited by hand";
      fsys::last_write_time(plns + "EHAM3N6_737NG.PLN", planTime + *c.plnAge);
    }
    std::vector<std::string> args = {"convert", "--all"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, c.out);
    const bool dryRun = !c.options.empty() && c.options.back() == "--dry-run";
    if (c.plnAge || c.replaced) {
      EXPECT_EQ(Read(plns + "EHAM3N6_737NG.PLN").rfind(c.replaced ? "[flightplan]" : "edited by hand", 0), 0u);
    } else {
      EXPECT_FALSE(fsys::exists(plns + "EHAM3N6_737NG.PLN"));
    }
    // The first of the two plans wrote the one PLN their names share; the second left it be.
    std::vector<std::string> written;
    for (const fsys::directory_entry& e : fsys::directory_iterator(plns))
      if (e.path().filename().string().find("3N6EHAM") != std::string::npos ||
          e.path().filename().string().find("3n6eham") != std::string::npos)
        written.push_back(e.path().filename().string());
    EXPECT_EQ(written, dryRun ? std::vector<std::string>{} : std::vector<std::string>{"3N6EHAM_737NG.PLN"});
    if (!dryRun) {
      EXPECT_NE(Read(plns + "3N6EHAM_737NG.PLN").find("cruising_altitude=7000"), std::string::npos);
    }
  }
}

// Outside any prefix the PLN names of two plans that differ only in case lead to one file
// too, since an existing name in another case is the one opened; and the dry run meets what
// the run meets where a folder stands in a PLN's place.
TEST_F(WinePrefixTest, APlainFolderComparesPlnNamesAsWeOpenThem) {
  ASSERT_EQ(Cli({"build-db"}).code, 0);
  fsys::create_directories(home_ + "/a");
  fsys::create_directories(home_ + "/b");
  fsys::create_directories(home_ + "/out/C_737NG.PLN");
  std::ofstream(home_ + "/a/X.fltplan") << "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n";
  std::ofstream(home_ + "/b/x.fltplan") << "3N6,\r\nEHAM,\r\n06,\r\n7000,\r\n";
  std::ofstream(home_ + "/a/C.fltplan") << "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n";
  std::vector<std::string> args = {"convert", "~/a/X.fltplan", "~/b/x.fltplan", "~/a/C.fltplan", "--out-dir", "~/out"};
  const std::string out = home_ + "/out/";
  const std::string expected = home_ + "/a/X.fltplan -> " + out + "X_737NG.PLN\n" + home_ + "/b/x.fltplan: The PLN \"" +
                               out + "x_737NG.PLN\" would replace the one of \"" + home_ +
                               "/a/X.fltplan\". Please, rename one of the two plans.\n" + home_ +
                               "/a/C.fltplan: Cannot create file \"" + out + "C_737NG.PLN\". Is a directory\n" +
                               "Plans: 3, converted: 1, up to date: 0, failed: 2\n";
  args.push_back("--dry-run");
  CliRun r = Cli(args);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, expected + "Nothing written (dry run)\n");
  EXPECT_FALSE(fsys::exists(out + "X_737NG.PLN"));
  args.pop_back();
  r = Cli(args);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, expected);
  EXPECT_NE(Read(out + "X_737NG.PLN").find("title=EHAM to 3N6"), std::string::npos);
  EXPECT_FALSE(fsys::exists(out + "x_737NG.PLN"));
}

// A PLN that is the pilot's own link stays a link, whichever way it is converted: one
// plan named with its PLN, or a batch.
TEST_F(WinePrefixTest, ThePilotsOwnLinkToAPlnStaysALink) {
  ASSERT_EQ(Cli({"build-db"}).code, 0);
  fsys::create_directories(home_ + "/plans");
  fsys::create_directories(home_ + "/kept");
  fsys::create_directories(home_ + "/out");
  std::ofstream(home_ + "/plans/X.fltplan") << "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n";
  const std::vector<std::vector<std::string>> commands = {
      {"convert", "~/plans/X.fltplan", "~/out/X_737NG.PLN"},
      {"convert", "~/plans/X.fltplan", "--out-dir", "~/out", "--force"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[2]);
    fsys::remove(home_ + "/out/X_737NG.PLN");
    std::ofstream(home_ + "/kept/X.PLN") << "old";
    fsys::create_symlink(home_ + "/kept/X.PLN", home_ + "/out/X_737NG.PLN");
    const CliRun r = Cli(command);
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_TRUE(fsys::is_symlink(home_ + "/out/X_737NG.PLN"));
    EXPECT_NE(Read(home_ + "/kept/X.PLN").find("title=EHAM to 3N6"), std::string::npos);
  }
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
    if (!c.env)
      unsetenv("WINEPREFIX");
    else
      setenv("WINEPREFIX", std::string(c.env) == "OTHER" ? other.c_str() : c.env, 1);
    CliRun r = Cli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(r.out.rfind("WinePrefix")), c.lastLine) << testing::PrintToString(args);
  }

  // No prefix: no Documents folder is known, PLN files are proposed in the home, and the
  // data folder is Linux's own.
  fsys::remove_all(prefix_);
  unsetenv("WINEPREFIX");
  CliRun r = Cli({"paths"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "MyDocsPath\t\nCommonDataPath\t" + root_ + "/xdg/\nFS9Path\t\nFSXPath\t\n" + NoLaterRoots() +
                       "FS9PlnPath\t" + home_ + "/\nFSXPlnPath\t" + home_ + "/\n" +
                       LaterPlnFolders(home_ + "/", home_ + "/") + "DataFolder\t" + root_ +
                       "/xdg/Vornholt Soft/Tasmerin/\n" + kNoPlanFolders + "WinePrefix\t\n");

  r = Cli({"paths", "--wine-prefix", root_});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "\"" + root_ + "\" is not a Wine prefix: it has no dosdevices folder.\n");
}

// A simulator inside the prefix in use is addressed by its drive paths; one inside another
// prefix is a plain folder: the prefix is the one named, never one found around a folder.
TEST_F(WinePrefixTest, OnlyTheNamedPrefixGivesDriveLetters) {
  const std::string other = root_ + "/p";
  fsys::create_directories(other + "/drive_c/Program Files/FS9");
  fsys::create_directories(other + "/dosdevices");
  fsys::create_symlink("../drive_c", other + "/dosdevices/c:");
  const struct {
    const char* named;  // the prefix in use: "home" (~/.wine) or "other"
    std::string typed;
    std::string engine;
  } cases[] = {
      {"other", other + "/drive_c/Program Files/FS9", "C:\\Program Files\\FS9\\"},
      {"other", other + "/drive_c/program files/fs9/", "C:\\Program Files\\FS9\\"},
      {"other", other + "/drive_c", "C:\\"},
      {"other", other, Real(other) + "/"},  // the prefix itself is on no drive
      {"home", other + "/drive_c/Program Files/FS9", Real(other) + "/drive_c/Program Files/FS9/"},
      {"home", prefix_ + "/drive_c/Program Files/FS9", "C:\\Program Files\\FS9\\"},
      {"other", prefix_ + "/drive_c/Program Files/FS9", Real(prefix_) + "/drive_c/Program Files/FS9/"},
  };
  for (const auto& c : cases) {
    PosixCliHost host("test");
    if (std::string(c.named) == "other") host.SetWinePrefix(other);
    EXPECT_EQ(host.SimFolder(c.typed), c.engine) << c.named << ": " << c.typed;
    EXPECT_EQ(host.WinePrefix(), Real(std::string(c.named) == "other" ? other : prefix_) + "/") << "kept";
  }
  PosixCliHost host("test");
  EXPECT_EQ(host.DataFolder(root_ + "/data/new", true), root_ + "/data/new/");
  EXPECT_TRUE(fsys::is_directory(root_ + "/data/new"));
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
  EXPECT_EQ(r.out, home_ + "/p.fltplan -> " + home_ +
                       "/out/new/p_744.PLN\nPlans: 1, converted: 1, up to date: 0, failed: 0\n");
  EXPECT_TRUE(fsys::is_regular_file(home_ + "/out/new/p_744.PLN"));
}

// The same command line as Cli, run by a host that takes `user` for the one running it.
CliRun CliAs(uid_t user, const std::vector<std::string>& args) {
  PosixCliHost host("test", user);
  std::ostringstream out, err;
  const int code = RunCli(args, out, err, host);
  return {code, out.str(), err.str()};
}

// Wine refuses a prefix its user does not own, and so do we: another user could have made
// it to steer what we read and where we write. As root another owner is real; elsewhere
// the host plays another user, to whom the fixture's prefix belongs to someone else.
TEST_F(WinePrefixTest, APrefixOfAnotherUserIsRefused) {
  const std::string refusal =
      "\"" + Real(prefix_) +
      "/\" is not owned by you: a Wine prefix of another user is not used, as Wine refuses it.\n";
  const struct {
    const char* how;
    const char* env;  // WINEPREFIX, or nullptr for none
    std::vector<std::string> args;
  } cases[] = {
      {"~/.wine", nullptr, {"paths"}},
      {"$WINEPREFIX", "PREFIX", {"build-db"}},
      {"--wine-prefix", nullptr, {"convert", "--all", "--wine-prefix", "PREFIX"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    if (c.env)
      setenv("WINEPREFIX", prefix_.c_str(), 1);
    else
      unsetenv("WINEPREFIX");
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
      if (a == "PREFIX") a = prefix_;
    CliRun r = CliAs(getuid() + 1, args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, refusal);
    EXPECT_FALSE(fsys::exists(prefix_ + "/drive_c/ProgramData/Vornholt Soft")) << "nothing was written";
  }
  unsetenv("WINEPREFIX");
  EXPECT_EQ(Cli({"paths"}).code, 0) << "its owner uses it";

  if (geteuid() != 0) return;  // only root can give a folder to another user
  const std::string data = prefix_ + "/drive_c/ProgramData/Vornholt Soft/Tasmerin";
  fsys::create_directories(data);
  ASSERT_EQ(chown(data.c_str(), 4242, 4242), 0);
  CliRun r = Cli({"build-db"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "\"" + Real(data) +
                       "\" is not owned by you: a data folder of another user is not used, as Wine "
                       "refuses it.\n");
  EXPECT_FALSE(fsys::exists(data + "/airpd_fs9.dat"));
  ASSERT_EQ(chown(prefix_.c_str(), 4242, 4242), 0);
  r = Cli({"paths"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, refusal);
}

// Another user unpacks a "prefix" into a shared folder, with a link in its data folder to
// a file of the victim; the victim unpacks FS9 there and builds the table. The planted
// prefix is never taken, so the link is never written through.
TEST_F(WinePrefixTest, APrefixPlantedAroundTheSimulatorIsNotUsed) {
  const std::string shared = root_ + "/shared";
  fsys::create_directories(shared + "/dosdevices");
  fsys::create_symlink("../drive_c", shared + "/dosdevices/c:");
  fsys::create_directories(shared + "/drive_c");
  fsys::copy(prefix_ + "/drive_c/Program Files/FS9", shared + "/drive_c/FS9", fsys::copy_options::recursive);
  const std::string planted = shared + "/drive_c/ProgramData/Vornholt Soft/Tasmerin";
  fsys::create_directories(planted);
  std::ofstream(root_ + "/victim") << "mine";
  fsys::permissions(root_ + "/victim", fsys::perms::owner_read | fsys::perms::owner_write);
  for (const char* name : {"airpd_fs9.dat", "scens_fs9.txt"})
    fsys::create_symlink(root_ + "/victim", planted + "/" + name);

  const struct {
    const char* what;
    bool homePrefix;
    std::vector<std::string> args;
    std::string written;  // where the command's file goes
  } cases[] = {
      {"build-db with a prefix of one's own",
       true,
       {"build-db"},
       prefix_ + "/drive_c/ProgramData/Vornholt Soft/Tasmerin/airpd_fs9.dat"},
      {"scenery-list with a prefix of one's own",
       true,
       {"scenery-list"},
       prefix_ + "/drive_c/ProgramData/Vornholt Soft/Tasmerin/scens_fs9.txt"},
      {"build-db without a prefix", false, {"build-db"}, root_ + "/xdg/Vornholt Soft/Tasmerin/airpd_fs9.dat"},
      {"scenery-list without a prefix", false, {"scenery-list"}, root_ + "/xdg/Vornholt Soft/Tasmerin/scens_fs9.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.homePrefix)
      unsetenv("WINEPREFIX");
    else
      setenv("WINEPREFIX", (root_ + "/none").c_str(), 1);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--fs9-root", shared + "/drive_c/FS9"});
    CliRun r = Cli(args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fsys::is_regular_file(c.written));
    EXPECT_EQ(Read(root_ + "/victim"), "mine");
  }
}

// A registry value is resolved as Wine resolves it: ".." stays on the drive, and a value
// that names no folder on a drive counts as missing, with a warning naming it.
TEST_F(WinePrefixTest, RegistryFoldersStayOnTheirDrive) {
  const std::string key = "[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]";
  const std::string keyLine = "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders]";
  auto warning = [&](const std::string& value, const std::string& what) {
    return "Warning: the value \"Personal\" of " + key + " in " + Real(prefix_) + "/user.reg is " + what + " (" +
           value + "), not a folder on a drive; it is taken as missing.\n";
  };
  const struct {
    std::string written;  // as user.reg holds it, Wine's escapes and all
    std::string docs;     // the MyDocsPath line's folder
    std::string err;
  } cases[] = {
      {"C:\\\\..\\\\..\\\\outside", "C:\\outside\\", ""},
      {"c:/users/../../..//outside/./", "C:\\outside\\", ""},
      {"\\\\\\\\?\\\\C:\\\\outside", "C:\\outside\\", ""},
      {"\\\\tmp\\\\x", "", warning("\\tmp\\x", "a path without a drive letter")},
      {"\\\\\\\\server\\\\share", "", warning("\\\\server\\share", "a network or device path")},
      {"\\\\\\\\?\\\\UNC\\\\server\\\\share", "", warning("\\\\?\\UNC\\server\\share", "a network or device path")},
      {"reldocs", "", warning("reldocs", "a relative path")},
      {".", "", warning(".", "a relative path")},
      {"C:\\\\FS9\\0\\\\..\\\\..\\\\x", "C:\\FS9\\", ""},  // cut at the NUL
      // A folder's name cannot print a line of its own.
      {"C:\\\\a\\nFS9Path\\tC:\\\\fake", "C:\\a\\nFS9Path\\tC:\\fake\\", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    Write("user.reg",
          "WINE REGISTRY Version 2\n\n#arch=win64\n\n" + keyLine + " 1\n\"Personal\"=\"" + c.written + "\"\n");
    CliRun r = Cli({"paths"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("MyDocsPath\t" + c.docs + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, c.err);
  }

  // The PLN files of "C:\..\..\outside" land on drive C:, not beside the prefix.
  Write("user.reg",
        "WINE REGISTRY Version 2\n\n#arch=win64\n\n" + keyLine + " 1\n\"Personal\"=\"" + cases[0].written + "\"\n");
  fsys::create_directories(prefix_ + "/drive_c/outside");
  fsys::create_directories(root_ + "/outside");
  ASSERT_EQ(Cli({"build-db"}).code, 0);
  Write("drive_c/Program Files/FS9/iFly/737NG/navdata/FLTPLAN/EHAM3N6.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  CliRun r = Cli({"convert", "--all"});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(fsys::is_regular_file(prefix_ + "/drive_c/outside/EHAM3N6_737NG.PLN"));
  EXPECT_TRUE(fsys::is_empty(root_ + "/outside"));
}

// Names from a folder listing are names: one that the engine's paths would read as
// another file, or that would print as other lines, is passed over and said so.
TEST_F(WinePrefixTest, ListedPlansThatAreNotPlainNamesAreSkipped) {
  ASSERT_EQ(Cli({"build-db"}).code, 0);
  const std::string folder = "drive_c/Program Files/FS9/iFly/737NG/navdata/FLTPLAN/";
  const std::string plan = "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n";
  Write(folder + "EHAM3N6.fltplan", plan);
  Write("drive_c/Program Files/FS9/iFly/evil.fltplan", plan);  // where "..\..\..\" would lead
  Write(folder + "..\\..\\..\\evil.fltplan", "never read");
  Write(folder + "x\nPlans: 9, converted: 9, failed: 0\n.fltplan", plan);
  const std::string skipped = ": Skipped: the name holds a backslash or a control character.\n";
  CliRun r = Cli({"convert", "--all"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, std::string(kPlans) + "..\\..\\..\\evil.fltplan" + skipped + kPlans + "EHAM3N6.fltplan -> " + kDocs +
                       "Flight Simulator Files\\EHAM3N6_737NG.PLN\n" + kPlans +
                       "x\\nPlans: 9, converted: 9, failed: 0\\n.fltplan" + skipped +
                       "Plans: 3, converted: 1, up to date: 0, failed: 2\n");
  size_t plns = 0;
  for (const auto& e :
       fsys::directory_iterator(prefix_ + "/drive_c/users/J\xc3\xb6rg/Documents/Flight Simulator Files"))
    plns += e.path().extension() == ".PLN";
  EXPECT_EQ(plns, 1u);
}

// A value of the wrong type counts as missing: commands that do not need it work, and a
// warning names the value, its key and its file.
TEST_F(WinePrefixTest, AValueOfTheWrongTypeIsPassedOverWithAWarning) {
  Write("system.reg",
        "WINE REGISTRY Version 2\n\n#arch=win64\n\n[" + std::string(kWow) + "] 1\n\"EXE Path\"=dword:00000001\n");
  const std::string warning =
      "Warning: the value \"EXE Path\" of [Software\\Wow6432Node\\Microsoft\\Microsoft Games\\"
      "Flight Simulator\\9.0] in " +
      Real(prefix_) +
      "/system.reg is not a string; it is taken "
      "as missing.\n";
  CliRun r = Cli({"paths"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("\nFS9Path\t\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, warning);

  r = Cli({"build-db", "--fs9-root", prefix_ + "/drive_c/Program Files/FS9"});
  EXPECT_EQ(r.code, 0) << r.err;
  std::ofstream(root_ + "/p.fltplan") << "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n";
  r = Cli({"convert", root_ + "/p.fltplan", root_ + "/p.PLN"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Flightplan is converted successfully!\n");
  EXPECT_EQ(r.err, warning);

  // The same failure after its reason: the warning comes first.
  r = Cli({"build-db"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, warning + "Airports' database is failed. Please, check all necessary paths.\n");
}

TEST_F(WinePrefixTest, ARegistryFileLargerThanAnyIsRefusedUnread) {
  Write("system.reg", SystemReg("win64", kWow, kPlain));
  fsys::resize_file(prefix_ + "/system.reg", 300ull << 20);  // sparse: nothing is written
  CliRun r = Cli({"paths"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("\nFS9Path\t\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "Warning: Cannot open file \"" + Real(prefix_) +
                       "/system.reg\". It is larger than 256 MiB, more than any registry file holds\n");
}

// Without HOME there is no home to look in: a ".wine" in the current folder is no prefix,
// and without XDG_DATA_HOME either, the current folder gets no data folder.
TEST_F(WinePrefixTest, WithoutHomeNothingIsTakenFromTheCurrentFolder) {
  fsys::create_directories(root_ + "/cwd/.wine/dosdevices");
  const fsys::path before = fsys::current_path();
  fsys::current_path(root_ + "/cwd");
  unsetenv("HOME");
  CliRun paths = Cli({"paths"});
  unsetenv("XDG_DATA_HOME");
  CliRun bare = Cli({"paths"});
  CliRun build = Cli({"build-db", "--fs9-root", prefix_ + "/drive_c/Program Files/FS9"});
  CliRun expanded = Cli({"lookup", "EHAM", "--data-dir", "~/data"});
  fsys::current_path(before);
  EXPECT_EQ(paths.code, 0) << paths.err;
  EXPECT_EQ(paths.out, "MyDocsPath\t\nCommonDataPath\t" + root_ + "/xdg/\nFS9Path\t\nFSXPath\t\n" + NoLaterRoots() +
                           "FS9PlnPath\t\nFSXPlnPath\t\n" + LaterPlnFolders("", "") + "DataFolder\t" + root_ +
                           "/xdg/Vornholt Soft/Tasmerin/\n" + kNoPlanFolders + "WinePrefix\t\n");
  EXPECT_EQ(bare.out, "MyDocsPath\t\nCommonDataPath\t\nFS9Path\t\nFSXPath\t\n" + NoLaterRoots() +
                          "FS9PlnPath\t\nFSXPlnPath\t\n" + LaterPlnFolders("", "") + "DataFolder\t\n" + kNoPlanFolders +
                          "WinePrefix\t\n");
  EXPECT_EQ(build.code, 1);
  EXPECT_EQ(build.err, "No data folder was found: neither XDG_DATA_HOME nor HOME is set; name one with --data-dir.\n");
  EXPECT_EQ(expanded.err.find("Cannot open file \"" + root_ + "/cwd/~/data/airpd_fs9.dat\"."), 0u) << expanded.err;
  EXPECT_FALSE(fsys::exists(root_ + "/cwd/.local"));
}

// A folder that cannot take the PLN files fails once, not once per plan; a PLN path that
// ends with a separator names a folder and writes no file.
TEST_F(WinePrefixTest, WherePlnFilesCannotGoFailsOnce) {
  ASSERT_EQ(Cli({"build-db", "--fs9-root", prefix_ + "/drive_c/Program Files/FS9", "--data-dir", root_ + "/data"}).code,
            0);
  std::ofstream(root_ + "/p.fltplan") << "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n";
  std::ofstream(root_ + "/taken") << "a file";
  for (const char* dryRun : {"", "--dry-run"}) {
    std::vector<std::string> args = {"convert",        root_ + "/p.fltplan", root_ + "/p.fltplan", "--out-dir",
                                     root_ + "/taken", "--data-dir",         root_ + "/data"};
    if (*dryRun) args.push_back(dryRun);
    CliRun r = Cli(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Cannot write into \"" + root_ + "/taken/\". It is a file, not a folder.\n");
  }
  CliRun r = Cli({"convert", root_ + "/p.fltplan", root_ + "/newdir/", "--data-dir", root_ + "/data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Cannot create file \"" + root_ + "/newdir/\". It names a folder, not a file\n");
  EXPECT_FALSE(fsys::exists(root_ + "/newdir"));
}

TEST(LanguageTagOfLocale, NamesTheLanguageOrNone) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de-DE"},
      {"fr_CA", "fr-CA"},
      {"sr_RS@latin", "sr-RS"},
      {"en_US.ISO-8859-1@euro", "en-US"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
  };
  for (const auto& [locale, tag] : cases) EXPECT_EQ(LanguageTagOfLocale(locale), tag) << locale;
}

}  // namespace
}  // namespace korvalin
