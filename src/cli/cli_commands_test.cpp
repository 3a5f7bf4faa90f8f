#include "cli/cli_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "airportdb/airport_table.h"
#include "airportdb/encode_icao.h"
#include "bglwriter/bgl_writer.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

class FakeHost : public CliHost {
 public:
  FileSystem& Files() override { return fs; }
  std::string SimFolder(const std::string& userPath) override { return userPath + "\\"; }
  std::string DataFolder(const std::string& userPath, bool create) override {
    if (create && !userPath.empty()) fs.AddFolder(userPath);
    return userPath.empty() ? "C:\\ProgramData\\Vornholt Soft\\Tasmerin\\" : userPath + "\\";
  }
  InstallPaths Discover() override { return found; }
  bool SimulatorRunning() override { return running; }
  bool ShowProgress() override { return false; }
  std::string Version() override { return "1.2.3"; }
  std::string ExpandPath(const std::string& typed) override {
    return typed.rfind('~', 0) == 0 ? "C:\\Home" + typed.substr(1) : typed;
  }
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
  CliRun Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunCli(args, out, err, host);
    return {code, out.str(), err.str()};
  }
  // Every PLN file so far holds a mark, which a write replaces.
  void MarkPlnsStale() {
    for (const std::string& path : host.fs.FilePaths())
      if (path.find(".PLN") != std::string::npos) host.fs.AddFile(path, kStale);
  }
  std::vector<std::string> WrittenPlns() {
    std::vector<std::string> written;
    for (const std::string& path : host.fs.FilePaths())
      if (path.find(".PLN") != std::string::npos && host.fs.Contents(path) != kStale) written.push_back(path);
    return written;
  }
  static constexpr char kStale[] = "stale";
  FakeHost host;
};

TEST_F(CliTest, BuildLookupDumpAndConvert) {
  CliRun r = Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Airports' database is created successfully.\n"
            "Scenery folders: 1, BGL files: 1, airports: 2, damaged files: 0\n");

  r = Cli({"lookup", "EHAM", "3N6", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Keys: EHAM ((16*38+19)*38+12)*38+24 and 3N6 (5*38+25)*38+8, shifted by 5; digits are 2-11.
  // Then the raw words, and what they mean: the positions and elevations the scenery holds.
  EXPECT_EQ(r.out,
            "EHAM\t28987776\t112420602\t413309823\t-3353\t52.308056\t4.763889\t-11.00\tSchiphol\n"
            "3N6\t261696\t148489546\t236894290\t28956\t40.215000\t-74.100000\t95.00\tOld Bridge\n");

  // A code the table does not hold is named as such, and the lookup fails.
  r = Cli({"lookup", "EHAM", "XXXX", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "EHAM\t28987776\t112420602\t413309823\t-3353\t52.308056\t4.763889\t-11.00\tSchiphol\n"
                   "XXXX\tnot in the table\n");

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
  EXPECT_EQ(r.out.rfind("LSZH\t" + std::to_string(EncodeIcao("LSZH")) + "\t124924860\t422360000\t431900\t", 0), 0u);
  EXPECT_NE(r.out.find("\tZ\xFCrich\nEHAM\t28987776\t112420769\t413309699\t-3353\t"), std::string::npos);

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
      {"convert", "--all", "a.fltplan"},
      {"convert", "--all", "--sim", "fsx"},
      {"convert", "a", "b", "--dry-run"},
      {"convert", "--out-dir", "C:\\out"},
      {"convert", "a", "--out-dir"},
      {"convert", "a", "--out-dir", "C:\\out", "--aircraft", "A320"},
      {"convert", "a", "--out-dir", "C:\\out", "--aircraft", "737NGX", "--sim", "fs9"},
      {"lookup", "EHAM", "--all"},
      // This host reads the registry it runs in: no other prefix can be named.
      {"paths", "--wine-prefix", "C:\\prefix"},
  };
  for (const auto& args : cases) {
    CliRun r = Cli(args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
  }
}

// Plans of both simulators in the plan folders found: each goes into its simulator's PLN
// folder in its simulator's format, named as the window names it, and one that fails
// stops none of the others.
TEST_F(CliTest, ConvertAllConvertsThePlanFoldersFound) {
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  SaveTable(host.fs, "C:\\data\\airpd_fsx.dat",
            {{0, EncodeIcao("LSZH"), 124924860, 422360000, 431900, "Kloten"},
             {1, EncodeIcao("EHAM"), 112420769, 413309699, -3353, "Amsterdam"}});
  host.found.fs9Path = "C:\\FS9\\";
  host.found.fsxPath = "D:\\FSX\\";
  host.found.fs9PlnPath = "C:\\Docs\\FS9\\";
  host.found.fsxPlnPath = "C:\\Docs\\FSX\\";
  host.found.aircraftState = {1, 0, 0, 4};  // the 737NG in FS9, the 747-400X in FSX
  const std::string ng = "C:\\FS9\\iFly\\737NG\\navdata\\FLTPLAN\\";
  const std::string x = "D:\\FSX\\iFly\\747-400\\navdata\\FLTPLAN\\";
  host.fs.AddFile(ng + "b.FltPlan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  host.fs.AddFile(ng + "a.fltplan", "EHAM,\r\nLSZH,\r\n18L,\r\n9000,\r\n");  // not in FS9's table
  host.fs.AddFile(ng + "a.txt", "not a plan");
  host.fs.AddFolder(ng + "old.fltplan");
  host.fs.AddFile(x + "LSZHEHAM.FLTPLAN", "LSZH,\r\nEHAM,\r\n16,\r\n31000,\r\n");
  host.fs.AddFile("C:\\Docs\\FS9\\b_737NG.PLN", "an older plan");
  host.fs.AddFolder("C:\\Docs\\FSX");

  CliRun r = Cli({"convert", "--all", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, ng + "a.fltplan: The destination airport \"LSZH\" is not in the airports' database. Please, "
                        "rebuild the database or check the code.\n" +
                       ng + "b.FltPlan -> C:\\Docs\\FS9\\b_737NG.PLN\n" + x +
                       "LSZHEHAM.FLTPLAN -> C:\\Docs\\FSX\\LSZHEHAM_744.PLN\n" + "Plans: 3, converted: 2, failed: 1\n");
  EXPECT_EQ(r.err, "");
  EXPECT_NE(host.fs.Contents("C:\\Docs\\FS9\\b_737NG.PLN").find("departure_id=EHAM"), std::string::npos);
  EXPECT_NE(host.fs.Contents("C:\\Docs\\FSX\\LSZHEHAM_744.PLN").find("<DepartureName>Kloten</"), std::string::npos);
  EXPECT_FALSE(host.fs.Has("C:\\Docs\\FS9\\a_737NG.PLN"));

  struct Case {
    std::vector<std::string> options;
    int code;
    std::string out;
    std::vector<std::string> written;
  } cases[] = {
      {{"--aircraft", "747-400x"}, 0,
       x + "LSZHEHAM.FLTPLAN -> C:\\Docs\\FSX\\LSZHEHAM_744.PLN\nPlans: 1, converted: 1, failed: 0\n",
       {"C:\\Docs\\FSX\\LSZHEHAM_744.PLN"}},
      {{"--aircraft", "737NG", "--out-dir", "C:\\out"}, 1,
       ng + "a.fltplan: The destination airport \"LSZH\" is not in the airports' database. Please, rebuild the "
            "database or check the code.\n" +
           ng + "b.FltPlan -> C:\\out\\b_737NG.PLN\nPlans: 2, converted: 1, failed: 1\n",
       {"C:\\out\\b_737NG.PLN"}},
      {{"--dry-run"}, 0,
       ng + "a.fltplan -> C:\\Docs\\FS9\\a_737NG.PLN\n" + ng + "b.FltPlan -> C:\\Docs\\FS9\\b_737NG.PLN\n" + x +
           "LSZHEHAM.FLTPLAN -> C:\\Docs\\FSX\\LSZHEHAM_744.PLN\nPlans: 3, nothing written (dry run)\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    MarkPlnsStale();
    std::vector<std::string> args = {"convert", "--all", "--data-dir", "C:\\data"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    r = Cli(args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, c.out);
    const std::vector<std::string> written = WrittenPlns();
    EXPECT_EQ(written, c.written);
  }

  // A user without a documents folder has no PLN folder: the plans wait for --out-dir.
  host.found.fs9PlnPath.clear();
  MarkPlnsStale();
  r = Cli({"convert", "--all", "--aircraft", "737NG", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  const std::string noFolder = ": No folder for the PLN files was found; name one with --out-dir.\n";
  EXPECT_EQ(r.out, ng + "a.fltplan" + noFolder + ng + "b.FltPlan" + noFolder + "Plans: 2, converted: 0, failed: 2\n");
  EXPECT_EQ(WrittenPlns(), std::vector<std::string>{});

  host.found.aircraftState = {0, 0, 0, 0};
  r = Cli({"convert", "--all", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "No iFly plan folder was found. Please, check the simulators' paths (korvalin paths).\n");
}

// Plans named on the command line go into one folder, named for the aircraft, which also
// chooses the table and the format; "~" paths are the host's to expand.
TEST_F(CliTest, ConvertIntoAFolder) {
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  SaveTable(host.fs, "C:\\data\\airpd_fsx.dat", {{0, EncodeIcao("EHAM"), 112420769, 413309699, -3353, "Amsterdam"}});
  host.fs.AddFile("C:\\Home\\EHAM3N6.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  host.fs.AddFile("C:\\p\\EHAMEHAM.fltplan", "EHAM,\r\nEHAM,\r\n18L,\r\n9000,\r\n");
  struct Case {
    std::vector<std::string> options;
    int code;
    std::string out;
    std::string written;  // the one PLN file written, and how it starts
    std::string start;
  } cases[] = {
      {{}, 1,
       "C:\\Home\\EHAM3N6.fltplan -> C:\\out\\EHAM3N6_737NG.PLN\nC:\\p\\none.fltplan: Cannot open file "
       "\"C:\\p\\none.fltplan\". The system cannot find the file specified\nPlans: 2, converted: 1, failed: 1\n",
       "C:\\out\\EHAM3N6_737NG.PLN", "[flightplan]"},
      {{"--aircraft", "747-400"}, 1,
       "C:\\Home\\EHAM3N6.fltplan -> C:\\out\\EHAM3N6_744.PLN\nC:\\p\\none.fltplan: Cannot open file "
       "\"C:\\p\\none.fltplan\". The system cannot find the file specified\nPlans: 2, converted: 1, failed: 1\n",
       "C:\\out\\EHAM3N6_744.PLN", "[flightplan]"},
      {{"--sim", "fsx", "--dry-run"}, 0,
       "C:\\Home\\EHAM3N6.fltplan -> C:\\out\\EHAM3N6_737NG.PLN\nC:\\p\\none.fltplan -> "
       "C:\\out\\none_737NG.PLN\nPlans: 2, nothing written (dry run)\n",
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    MarkPlnsStale();
    std::vector<std::string> args = {"convert", "~\\EHAM3N6.fltplan", "C:\\p\\none.fltplan", "--out-dir", "C:\\out",
                                     "--data-dir", "C:\\data"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    CliRun r = Cli(args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, c.out);
    const std::vector<std::string> written = WrittenPlns();
    EXPECT_EQ(written, c.written.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.written});
    if (!c.written.empty()) {
      EXPECT_EQ(host.fs.Contents(c.written).rfind(c.start, 0), 0u);
    }
  }

  // The FSX aircraft read FSX's table, which has no 3N6, and write its XML plan.
  CliRun r = Cli({"convert", "C:\\p\\EHAMEHAM.fltplan", "--out-dir", "C:\\out", "--aircraft", "737NGX", "--data-dir",
                  "C:\\data"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(host.fs.Contents("C:\\out\\EHAMEHAM_737NG.PLN").find("<DepartureName>Amsterdam</"), std::string::npos);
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
