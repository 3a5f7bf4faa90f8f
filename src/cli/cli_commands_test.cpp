#include "cli/cli_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "airportdb/airport_table.h"
#include "airportdb/encode_icao.h"
#include "bgl_writer.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

class FakeHost : public CliHost {
 public:
  FileSystem& Files() override { return fs; }
  std::string SimFolder(const std::string& userPath) override { return userPath + "\\"; }
  std::string DataFolder(const std::string& userPath, bool) override {
    return userPath.empty() ? "C:\\ProgramData\\Vornholt Soft\\Tasmerin\\" : userPath + "\\";
  }
  InstallPaths Discover() override { return found; }
  bool SimulatorRunning() override { return running; }
  bool ShowProgress() override { return false; }
  std::string Version() override { return "1.2.3"; }
  MemoryFileSystem fs;
  InstallPaths found;
  bool running = false;
};

struct CliRun {
  int code;
  std::string out;
  std::string err;
};

class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    host.fs.AddFolder("C:\\data");
    host.fs.AddFile("C:\\FS9\\scenery.cfg", "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
    host.fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\ap.bgl",
                    bglwriter::AirportFile({bglwriter::MakeAirport("EHAM", 52.308056, 4.763889, -11, "Schiphol"),
                                            bglwriter::MakeAirport("3N6", 40.215, -74.1, 95, "Old Bridge")}));
  }
  CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunCli(args, out, err, host);
    return {code, out.str(), err.str()};
  }
  FakeHost host;
};

TEST_F(CliTest, BuildLookupDumpAndConvert) {
  CliRun r = Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Airports' database is created successfully.\n"
            "Scenery folders: 1, BGL files: 1, airports: 2, damaged files: 0\n");

  r = Cli({"lookup", "EHAM", "XXXX", "3N6", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Keys: EHAM ((16*38+19)*38+12)*38+24 and 3N6 (5*38+25)*38+8, shifted by 5; digits are 2-11.
  EXPECT_EQ(r.out,
            "EHAM\t28987776\t112420602\t413309823\t-3353\tSchiphol\n"
            "XXXX\t0\t0\t0\t0\t\n"
            "3N6\t261696\t148489546\t236894290\t28956\tOld Bridge\n");

  r = Cli({"dump-db", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "0\t28987776\t112420602\t413309823\t-3353\tSchiphol\n");

  host.fs.AddFile("C:\\p.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  r = Cli({"convert", "C:\\p.fltplan", "C:\\data\\p.PLN", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Flightplan is converted successfully!\n");
  EXPECT_NE(host.fs.Contents("C:\\data\\p.PLN").find("departure_id=EHAM, N52* 18.48', E4* 45.83', -000011.00\r\n"),
            std::string::npos);
}

// FSX's table holds airports the FS9 table does not, under other names: a command that
// reads the wrong table shows it.
TEST_F(CliTest, FsxConvertAndLookupReadTheFsxTable) {
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  SaveTable(host.fs, "C:\\data\\airpd_fsx.dat",
            {{0, EncodeIcao("LSZH"), 124924860, 422360000, 431900, "Z\xFCrich"},
             {1, EncodeIcao("EHAM"), 112420769, 413309699, -3353, "Amsterdam"}});
  host.fs.AddFile("C:\\p.fltplan", "LSZH,\r\nEHAM,\r\n16,\r\n31000,\r\n");
  host.fs.AddFolder("C:\\plans");

  CliRun r = Cli({"convert", "C:\\p.fltplan", "C:\\plans\\p.PLN", "--sim", "fsx", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Flightplan is converted successfully!\n");
  const std::string pln = host.fs.Contents("C:\\plans\\p.PLN");
  EXPECT_EQ(pln.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SimBase.Document", 0), 0u) << pln;
  EXPECT_NE(pln.find("<DepartureName>Z\xC3\xBCrich</DepartureName>\r\n        <DestinationName>Amsterdam</"),
            std::string::npos);
  EXPECT_NE(pln.find("<DestinationLLA>N52\xC2\xB0 18' 28.80\",E4\xC2\xB0 45' 49.80\",-000011.00</"), std::string::npos);

  r = Cli({"lookup", "LSZH", "EHAM", "--sim", "fsx", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "LSZH\t" + std::to_string(EncodeIcao("LSZH")) + "\t124924860\t422360000\t431900\tZ\xFCrich\n" +
                       "EHAM\t28987776\t112420769\t413309699\t-3353\tAmsterdam\n");

  // Without --sim the FS9 table is read, which has no LSZH.
  r = Cli({"convert", "C:\\p.fltplan", "C:\\plans\\p.PLN", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "The departure airport \"LSZH\" is not in the airports' database. Please, rebuild the database or "
                   "check the code.\n");
}

TEST_F(CliTest, FsxConvertOfAnUnknownAirportWritesNothing) {
  SaveTable(host.fs, "C:\\data\\airpd_fsx.dat", {{0, EncodeIcao("LSZH"), 124924860, 422360000, 431900, "Kloten"}});
  host.fs.AddFile("C:\\p.fltplan", "LSZH,\r\nEHAM,\r\n16,\r\n31000,\r\n");
  CliRun r = Cli({"convert", "C:\\p.fltplan", "C:\\data\\p.PLN", "--sim", "fsx", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "The destination airport \"EHAM\" is not in the airports' database. Please, rebuild the database "
                   "or check the code.\n");
  EXPECT_FALSE(host.fs.Has("C:\\data\\p.PLN"));
}

// The Steam Edition's scenery.cfg lies beside the boxed FSX's; discovery says which is meant.
TEST_F(CliTest, FsxSceneryListOfTheDiscoveredEdition) {
  host.fs.AddFile("C:\\PD\\Microsoft\\FSX\\scenery.cfg", "[Area.001]\r\nLocal=Scenery\\Boxed\r\nLayer=1\r\nActive=TRUE\r\n");
  host.fs.AddFile("C:\\PD\\Microsoft\\FSX-SE\\scenery.cfg", "[Area.001]\r\nLocal=Scenery\\Steam\r\nLayer=1\r\nActive=TRUE\r\n");
  host.found.fsxPath = "C:\\FSX-SE\\";
  host.found.commonDataPath = "C:\\PD\\";
  for (bool steam : {false, true}) {
    host.found.fsxSteamEdition = steam;
    CliRun r = Cli({"scenery-list", "--sim", "fsx", "--data-dir", "C:\\data"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, steam ? "Scenery\\Steam\n" : "Scenery\\Boxed\n");
  }
}

TEST_F(CliTest, SceneryListIsWrittenAndPrinted) {
  CliRun r = Cli({"scenery-list", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Scenery\\World\n");
  EXPECT_EQ(host.fs.Contents("C:\\data\\scens_fs9.txt"), "Scenery\\World\r\n");
}

TEST_F(CliTest, FailuresPrintTheProgramsMessageAndExitOne) {
  host.fs.AddFolder("C:\\ProgramData\\Vornholt Soft\\Tasmerin");
  CliRun r = Cli({"convert", "C:\\none.fltplan", "C:\\x.PLN"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Cannot open file \"C:\\none.fltplan\". The system cannot find the file specified\n");
  EXPECT_EQ(r.out, "");
  r = Cli({"lookup", "EHAM"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("Cannot open file \"C:\\ProgramData\\Vornholt Soft\\Tasmerin\\airpd_fs9.dat\".", 0), 0u);
}

// Every file a command writes, failing at each step of its write: the previous file
// stays whole, no temporary is left, and the failure names the file.
TEST_F(CliTest, AFailedWriteKeepsThePreviousFileAndSaysWhichFailed) {
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  host.fs.AddFile("C:\\p.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  const std::vector<std::string> build = {"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"};
  struct Case {
    std::vector<std::string> args;
    std::string file;
  } cases[] = {
      {build, "C:\\data\\airpd_fs9.dat"},
      {build, "C:\\data\\scens_fs9.txt"},
      {{"scenery-list", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}, "C:\\data\\scens_fs9.txt"},
      {{"convert", "C:\\p.fltplan", "C:\\plans\\p.PLN", "--data-dir", "C:\\data"}, "C:\\plans\\p.PLN"},
  };
  host.fs.AddFile("C:\\plans\\p.PLN", "a pilot's plan");
  for (const Case& c : cases) {
    for (WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::Flush, WriteStep::Commit}) {
      SCOPED_TRACE(c.file + " step " + std::to_string(static_cast<int>(step)));
      const std::string before = host.fs.Contents(c.file);
      host.fs.FailWrite(c.file, step);
      CliRun r = Cli(c.args);
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.err, "Cannot create file \"" + c.file + "\". There is not enough space on the disk\n");
      EXPECT_EQ(host.fs.Contents(c.file), before);
      for (const std::string& path : host.fs.FilePaths())
        EXPECT_FALSE(IsTemporaryName(path.substr(path.rfind('\\') + 1))) << path;
    }
  }
}

TEST_F(CliTest, BadUsageExitsTwoWithTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"fly"},
      {"convert", "only-one"},
      {"convert", "a", "b", "--fs9-root", "x"},
      {"build-db", "--fs9-root"},
      {"build-db", "--sim", "fs10", "--fs9-root", "x"},
      {"convert", "a", "b", "--sim", "p3d"},
      {"lookup", "EHAM", "--sim"},
      {"scenery-list"},
      {"lookup"},
      {"dump-db", "extra"},
  };
  for (const auto& args : cases) {
    CliRun r = Cli(args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
  }
}

TEST_F(CliTest, FoldersFoundOnTheMachineAreTheDefaults) {
  host.found.fs9Path = "C:\\FS9\\";
  host.found.dataFolder = "C:\\data\\";
  CliRun r = Cli({"build-db", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(host.fs.Has("C:\\data\\airpd_fs9.dat"));

  host.found.fs9Path.clear();
  r = Cli({"build-db", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Airports' database is failed. Please, check all necessary paths.\n");
  r = Cli({"build-db", "--sim", "fsx", "--common-data", "C:\\PD", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Airports' database is failed. Please, check all necessary paths.\n");
}

TEST_F(CliTest, NoBuildWhileTheSimulatorRuns) {
  host.running = true;
  host.fs.AddFile("C:\\data\\airpd_fs9.dat", "old");
  CliRun r = Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "The running Simulator is detected. Please, close it first prior to create airports' database.\n");
  EXPECT_EQ(host.fs.Contents("C:\\data\\airpd_fs9.dat"), "old");
}

TEST_F(CliTest, PathsShowsWhatWasFound) {
  host.found.myDocsPath = "C:\\Docs\\";
  host.found.fs9Path = "D:\\FS9\\";
  host.found.aircraftState = {0, 2, 0, 0};
  CliRun r = Cli({"paths"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "MyDocsPath\tC:\\Docs\\\nCommonDataPath\t\nFS9Path\tD:\\FS9\\\nFSXPath\t\nFS9PlnPath\t\n"
            "FSXPlnPath\t\nDataFolder\t\nAircraftState\t0200\n");
}

TEST_F(CliTest, VersionAndHelp) {
  EXPECT_EQ(Cli({"--version"}).out, "korvalin 1.2.3\n");
  CliRun r = Cli({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("korvalin build-db --fs9-root DIR"), std::string::npos);
  EXPECT_NE(r.out.find("korvalin convert PLAN PLN [--sim fs9|fsx]"), std::string::npos);
  EXPECT_NE(r.out.find("737NGX and 747-400X into FSX flight plans"), std::string::npos);
}

}  // namespace
}  // namespace korvalin
