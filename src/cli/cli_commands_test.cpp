/*
 * Runs whole command lines against a simulated machine and checks the exit code, both output
 * streams and the files left behind. A fixture gives the command a fake host, whose in-memory file
 * system, discovered paths and running flag the tests set before a command starts. That file
 * system lasts for one test, so commands build on each other: build-db or a directly saved table
 * must come before a lookup, dump or conversion that reads it. Scenery is generated as BGL bytes,
 * so the expected numbers follow from the coordinates and elevations given to the generator. Many
 * tests are tables of cases run in a loop, with each case named in the failure output.
 */
#include "cli/cli_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <tuple>

#include "airportdb/table/airport_table.h"
#include "airportdb/table/encode_icao.h"
#include "airportdb/table/fix_table.h"
#include "bglwriter/bgl_writer.h"
#include "common/text_lines.h"
#include "installation/aircraft.h"
#include "installation/installation_fixture.h"
#include "platform/memory_file_system.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

// Stands in for the machine the program runs on. The members below are public so that a test can
// change them between two commands; the next command then sees the new state.
class FakeHost : public CliHost {
 public:
  // Hands out the one file system by reference, so what a command writes is there for the test and
  // for the next command.
  FileSystem& Files() override { return fs; }
  // Adds the closing backslash without looking for one, so tests name folders without it:
  // "C:\Gone" becomes "C:\Gone\", the form the error messages expect.
  std::string SimFolder(const std::string& userPath) override { return userPath + "\\"; }
  // An empty path means that no data folder was named and gives the default folder. That one is
  // not created here even when create is set, so a test that needs it must add it itself.
  std::string DataFolder(const std::string& userPath, bool create) override {
    if (create && !userPath.empty()) fs.AddFolder(userPath);
    return userPath.empty() ? "C:\\ProgramData\\Vornholt Soft\\Tasmerin\\" : userPath + "\\";
  }
  // Returns a copy, so a command works on the paths as they stood when it asked, and a test
  // changes the outcome by editing found before the call.
  InstallPaths Discover() override { return found; }
  bool SimulatorRunning() override { return running; }
  bool ShowProgress() override { return false; }
  std::string Version() override { return "1.2.3"; }
  // Replaces a leading "~" alone: rfind from position 0 can match nowhere but at the first
  // character. "~\EHAM3N6.fltplan" becomes "C:\Home\EHAM3N6.fltplan", and a "~" further in is left
  // as it is.
  std::string ExpandPath(const std::string& typed) override {
    return typed.rfind('~', 0) == 0 ? "C:\\Home" + typed.substr(1) : typed;
  }
  MemoryFileSystem fs;
  // Starts out with nothing set by the fixture, so a simulator has to be named by an option unless
  // a test fills this in first.
  InstallPaths found;
  bool running = false;
};

// What one command leaves behind. The streams are kept apart because the tests check which of the
// two a message goes to: a failed plan in a batch is reported in out, a failed command in err.
struct CliRun {
  int code;
  std::string out;
  std::string err;
};

// Base of the tests here. GoogleTest builds a new fixture for each test, so files, locks and
// discovered paths do not carry over from one test to another.
class CliTest : public testing::Test {
 protected:
  // Lays out the smallest FS9 that build-db accepts: one active area whose Local path is relative
  // to the FS9 root, with a BGL file holding two airports in the scenery folder below it. Tests
  // that count airports or compare whole output depend on exactly this content.
  void SetUp() override {
    host.fs.AddFolder("C:\\data");
    host.fs.AddFile("C:\\FS9\\scenery.cfg", "[Area.001]\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\n");
    host.fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\ap.bgl",
                    bglwriter::AirportFile({bglwriter::MakeAirport("EHAM", 52.308056, 4.763889, -11, "Schiphol"),
                                            bglwriter::MakeAirport("3N6", 40.215, -74.1, 95, "Old Bridge")}));
  }
  // Runs one command with new streams, so a result never holds text of an earlier command. The
  // strings are taken after RunCli has returned; host keeps its state between calls.
  CliRun Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunCli(args, out, err, host);
    return {code, out.str(), err.str()};
  }
  // Every PLN file so far holds a mark, which a write replaces, and is older than every plan.
  void MarkPlnsStale() {
    // The match is case-sensitive, which keeps the plans themselves out of it: neither "b.FltPlan"
    // nor "LSZHEHAM.FLTPLAN" contains ".PLN".
    for (const std::string& path : host.fs.FilePaths())
      if (path.find(".PLN") != std::string::npos) {
        host.fs.AddFile(path, kStale);
        // Set after the file is added, so that 0 is the time that stands. With any later time a
        // batch could find the PLN up to date and leave the mark in place.
        host.fs.SetModifiedTime(path, 0);
      }
  }
  // Lists the PLN files a command has written, in the file system's order. It tells them by the
  // missing mark, so MarkPlnsStale must run before the command; otherwise PLNs left by earlier
  // commands are counted too.
  std::vector<std::string> WrittenPlns() {
    std::vector<std::string> written;
    for (const std::string& path : host.fs.FilePaths())
      if (path.find(".PLN") != std::string::npos && host.fs.Contents(path) != kStale) written.push_back(path);
    return written;
  }
  // Must differ from anything a conversion writes, because WrittenPlns takes a file with exactly
  // this content as untouched.
  static constexpr char kStale[] = "stale";
  FakeHost host;
};

// The steps depend on each other: build-db writes the FS9 table into C:\data, and the lookup, dump
// and conversion after it read that table.
TEST_F(CliTest, BuildLookupDumpAndConvert) {
  CliRun r = Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The counts follow from the fixture: one area in scenery.cfg, one BGL file below it, two
  // airports in that file.
  EXPECT_EQ(r.out,
            "Airports' database is created successfully.\n"
            "Scenery folders: 1, BGL files: 1, airports: 2, damaged files: 0\n");

  // Rows come in the order the codes were typed. The raw words turn back into the source values:
  // 90 - 112420602 * 180 / 2^29 = 52.308056 and 413309823 * 360 / (3 * 2^28) - 180 = 4.763889.
  // Elevations are whole millimetres: -11 ft is -3.3528 m, stored as -3353, and 95 ft is 28956.
  r = Cli({"lookup", "EHAM", "3N6", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Keys: EHAM ((16*38+19)*38+12)*38+24 and 3N6 (5*38+25)*38+8, shifted by 5; digits are 2-11.
  // Then the raw words, and what they mean: the positions and elevations the scenery holds.
  EXPECT_EQ(r.out,
            "EHAM\t28987776\t112420602\t413309823\t-3353\t52.308056\t4.763889\t-11.00\tSchiphol\n"
            "3N6\t261696\t148489546\t236894290\t28956\t40.215000\t-74.100000\t95.00\tOld Bridge\n");

  // A code the table does not hold is named as such, and the lookup fails.
  r = Cli({"lookup", "EHAM", "XXXX", "--data-dir", "C:\\data"});
  // One missing code makes the whole lookup fail, yet the rows that were found are still printed,
  // and the missing one is reported in its place on the same stream.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out,
            "EHAM\t28987776\t112420602\t413309823\t-3353\t52.308056\t4.763889\t-11.00\tSchiphol\n"
            "XXXX\tnot in the table\n");

  r = Cli({"dump-db", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Compares the first row alone, with its line break. Were there no line break, npos + 1 would
  // wrap to 0 and the empty string would fail the comparison. EHAM comes first although its key is
  // larger than that of 3N6, so rows are not in ascending key order.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "0\t28987776\t112420602\t413309823\t-3353\tSchiphol\n");

  // The first line names the departure and the second the destination, as the errors for unknown
  // airports in later tests show.
  host.fs.AddFile("C:\\p.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  r = Cli({"convert", "C:\\p.fltplan", "C:\\data\\p.PLN", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Flightplan is converted successfully!\n");
  // Minutes come from the fraction of a degree: 0.308056 * 60 = 18.48 and 0.763889 * 60 = 45.83.
  // The elevation is turned back into feet and padded with zeros after the sign.
  EXPECT_NE(host.fs.Contents("C:\\data\\p.PLN").find("departure_id=EHAM, N52* 18.48', E4* 45.83', -000011.00\r\n"),
            std::string::npos);
}

// MSFS 2020's table comes from its packages, a Community airport replacing the stock one
// of its code; MSFS 2024's EFB plan needs no table, and it has none to build.
TEST_F(CliTest, MsfsTablesAndPlans) {
  // Writes one package: a manifest, a layout that lists the BGL file, and the file itself. The
  // folder must end in a backslash because names are simply appended. The layout uses a forward
  // slash where the file system path has a backslash, and both have to lead to the same file.
  const auto addPackage = [this](const std::string& folder, const bglwriter::Airport& airport) {
    host.fs.AddFile(folder + "manifest.json", R"({"content_type": "SCENERY"})");
    host.fs.AddFile(folder + "layout.json", R"({"content": [{"path": "scenery/ap.bgl", "size": 1, "date": 1}]})");
    host.fs.AddFile(folder + "scenery\\ap.bgl", bglwriter::AirportFile({airport}));
  };
  // Two packages hold EDDF under different names, which is what lets the lookup below tell which
  // one won.
  addPackage("D:\\MSFS\\Official\\Steam\\fs-base\\", bglwriter::MakeMsfsAirport("EDDF", 50.0, 8.5, 364, "Stock"));
  addPackage("D:\\MSFS\\Official\\Steam\\fs-base-genericairports\\",
             bglwriter::MakeMsfsAirport("EDDM", 48.35, 11.78, 1487, "M\xC3\xBCnchen"));
  addPackage("D:\\MSFS\\Community\\my-eddf\\", bglwriter::MakeMsfsAirport("EDDF", 50.03, 8.57, 364, "Frankfurt"));
  CliRun r = Cli({"build-db", "--sim", "msfs2020", "--msfs-packages", "D:\\MSFS", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Looks for the names between a tab and the line end, so a longer name that merely contains one
  // of them would not match. Finding the Community name proves the replacement.
  r = Cli({"lookup", "EDDF", "EDDM", "--sim", "msfs2020", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\tFrankfurt\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\tM\xC3\xBCnchen\n"), std::string::npos) << r.out;

  // A route with one fix between its airports, kept in sections with key=value lines. The same
  // file is converted for both MSFS editions below.
  host.fs.AddFile("C:\\p.route",
                  "[RTE]\r\nORIGIN_AIRPORT=EDDF\r\nDEST_AIRPORT=EDDM\r\n\r\n[RTE.0]\r\nRouteName=\r\nName=TOBAK\r\n"
                  "Latitude=49.5\r\nLongitude=9.9\r\n\r\n[CDU]\r\nCRZ_ALT=30000\r\n");
  r = Cli({"convert", "C:\\p.route", "C:\\p2020.PLN", "--sim", "msfs2020", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The table holds the name in UTF-8 with its umlaut, as the lookup has shown; in the MSFS 2020
  // plan the letter is written without it.
  EXPECT_NE(host.fs.Contents("C:\\p2020.PLN").find("<DestinationName>Munchen</DestinationName>"), std::string::npos);
  // The data folder named here does not exist, so the conversion succeeds only if it asks for no
  // table.
  r = Cli({"convert", "C:\\p.route", "C:\\p2024.PLN", "--sim", "msfs2024", "--data-dir", "C:\\nowhere"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(host.fs.Contents("C:\\p2024.PLN").find("<Title>EDDF - EDDM</Title>"), std::string::npos);
  r = Cli({"build-db", "--sim", "msfs2024", "--data-dir", "C:\\data"});
  // A build that cannot be done for this simulator counts as a failure, 1, and not as bad usage,
  // since the command line itself is well formed.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("streams its scenery"), std::string::npos) << r.err;
}

// The plans flown in MSFS lie where --route-folder says: each aircraft takes its own kind
// of plan from there, and its PLN goes to the edition's Save folder.
TEST_F(CliTest, ConvertAllTakesTheMsfsPlansFromTheRouteFolder) {
  // The simulator's root and its PLN folder are both known from the start, so the first run below
  // can only miss the folder of the plans.
  host.found.folders.SetRoot(Sim::MSFS2024, "E:\\MSFS2024\\");
  host.found.plnFolders[Sim::MSFS2024] = "C:\\Save2024\\";
  host.fs.AddFolder("C:\\Save2024");
  // No table has been built in this test: these plans convert without one. The extension decides
  // the aircraft, with the .route file going to the 737MAX8 and the .fltplan file to the 737NG.
  host.fs.AddFile("C:\\routes\\a.route", "[RTE]\r\nORIGIN_AIRPORT=ENBR\r\nDEST_AIRPORT=ENGM\r\n");
  host.fs.AddFile("C:\\routes\\b.fltplan", "ENGM,\r\nENBR,\r\n01L,\r\n31000,\r\n");
  CliRun r = Cli({"convert", "--all", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, std::string(kNoPlanFolder) + "\n");

  // The option also shapes what paths reports, with the closing backslash added, so a user can
  // check the folder before converting.
  r = Cli({"paths", "--route-folder", "C:\\routes"});
  EXPECT_NE(r.out.find("PlanFolder 737MAX8-MSFS2024\tC:\\routes\\\n"), std::string::npos) << r.out;
  r = Cli({"convert", "--all", "--route-folder", "C:\\routes", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The aircraft's suffix is put between the plan's name and the extension, so a.route ends up as
  // a_737MAX8.PLN.
  EXPECT_TRUE(host.fs.IsFile("C:\\Save2024\\a_737MAX8.PLN")) << r.out;
  EXPECT_TRUE(host.fs.IsFile("C:\\Save2024\\b_737NG.PLN")) << r.out;

  // The option is refused for a single plan even though its folder exists. The result is 2, bad
  // usage, and not a failed conversion.
  r = Cli({"convert", "C:\\routes\\a.route", "C:\\x.PLN", "--route-folder", "C:\\routes"});
  EXPECT_EQ(r.code, 2);
}

// FSX's table holds airports the FS9 table does not, under other names: a command that
// reads the wrong table shows it.
TEST_F(CliTest, FsxConvertAndLookupReadTheFsxTable) {
  // Builds the FS9 table too, so that both tables are present and a command that opened the wrong
  // one would still find a readable file.
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  // Saved directly instead of built, which allows values no FS9 row has: a position of EHAM that
  // differs slightly, another name, and a name with a Windows-1252 byte for the umlaut.
  SaveTable(host.fs, "C:\\data\\airpd_fsx.dat",
            {{0, EncodeIcao("LSZH"), 124924860, 422360000, 431900, "Z\xFCrich"},
             {1, EncodeIcao("EHAM"), 112420769, 413309699, -3353, "Amsterdam"}});
  host.fs.AddFile("C:\\p.fltplan", "LSZH,\r\nEHAM,\r\n16,\r\n31000,\r\n");
  host.fs.AddFolder("C:\\plans");

  CliRun r = Cli({"convert", "C:\\p.fltplan", "C:\\plans\\p.PLN", "--sim", "fsx", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Flightplan is converted successfully!\n");
  const std::string pln = host.fs.Contents("C:\\plans\\p.PLN");
  // rfind from position 0 tests for a prefix: the file has to begin with the UTF-8 byte order
  // mark, directly followed by the XML declaration.
  EXPECT_EQ(pln.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SimBase.Document", 0), 0u) << pln;
  EXPECT_NE(pln.find("<DepartureName>Z\xC3\xBCrich</DepartureName>\r\n        <DestinationName>Amsterdam</"),
            std::string::npos);
  // These seconds are those of the FSX row: latitude word 112420769 is 52.308000, which gives
  // 18.48 minutes and 28.80 seconds. The FS9 row, at 52.308056 and 4.763889, would give 29.00 and
  // 50.00 seconds.
  EXPECT_NE(pln.find("<DestinationLLA>N52\xC2\xB0 18' 28.80\",E4\xC2\xB0 45' 49.80\",-000011.00</"), std::string::npos);

  r = Cli({"lookup", "LSZH", "EHAM", "--sim", "fsx", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("LSZH\t" + std::to_string(EncodeIcao("LSZH")) + "\t124924860\t422360000\t431900\t", 0), 0u);
  // The match runs across the line break, so it checks three things at once: the name is the last
  // column, its byte is printed as stored, and EHAM's row follows directly.
  EXPECT_NE(r.out.find("\tZ\xFCrich\nEHAM\t28987776\t112420769\t413309699\t-3353\t"), std::string::npos);

  // Without --sim the FS9 table is read, which has no LSZH.
  r = Cli({"convert", "C:\\p.fltplan", "C:\\plans\\p.PLN", "--data-dir", "C:\\data"});
  // The FSX table beside it does hold LSZH, so this failure shows that a conversion does not fall
  // back to another simulator's table.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "The departure airport \"LSZH\" is not in the airports' database. Please, rebuild the database or "
            "check the code.\n");
}

// A conversion's report follows its line: the fixes written as user waypoints (no fix
// table yet) and an airport far from the route, for one plan and in a batch.
TEST_F(CliTest, ConvertReportsUserWaypointsAndFarAirports) {
  // ZH367 below lies some 38 NM from this LSZH, which the words place near N48.12 E8.81, and draws
  // no report. FAR is a long way from EHAM and does.
  SaveTable(host.fs, "C:\\data\\airpd_fsx.dat",
            {{0, EncodeIcao("LSZH"), 124924860, 422360000, 431900, "Kloten"},
             {1, EncodeIcao("EHAM"), 112420769, 413309699, -3353, "Amsterdam"}});
  std::string plan = "LSZH,\r\nEHAM,\r\n16,\r\n31000,\r\n";
  for (int i = 5; i <= 16; ++i) plan += ",\r\n";
  host.fs.AddFile("C:\\p.fltplan", plan + "DIRECT,3,ZH367,0, 47.500000   8.600000,0,\r\n" +
                                       "DIRECT,3,FAR,0, 40.000000   4.700000,0,\r\n");
  host.fs.AddFolder("C:\\plans");
  CliRun r = Cli({"convert", "C:\\p.fltplan", "C:\\plans\\p.PLN", "--sim", "fsx", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> lines = SplitLines(r.out);
  // An assertion that ends the test, because the lines below are read by index. The three are the
  // result, the user waypoints and the far airport; the departure adds no fourth.
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_EQ(lines[0], "Flightplan is converted successfully!");
  EXPECT_NE(lines[1].find("the 2 fixes are written as user waypoints"), std::string::npos) << lines[1];
  // The distance can be checked by hand: the two points lie almost on one meridian, 12.308 degrees
  // apart, and at about 60 NM to the degree that makes some 739 NM.
  EXPECT_EQ(lines[2].rfind("The destination airport EHAM of the table lies at N52.3080 E4.7638, 739 NM from the "
                           "plan's last fix FAR at N40.0000 E4.7000",
                           0),
            0u)
      << lines[2];

  // In a batch, under the plan's line.
  host.fs.AddFolder("C:\\out");
  // No --sim is given: the aircraft 737NGX alone leads to the FSX table. The same two reports as
  // before prove it, since no other table exists here.
  r = Cli({"convert", "C:\\p.fltplan", "--out-dir", "C:\\out", "--aircraft", "737NGX", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> batch = SplitLines(r.out);
  // The plan's own line, its two reports and the totals. The reports are compared with those of
  // the single conversion, so the wording must stay the same in both, apart from the two spaces of
  // indent.
  ASSERT_EQ(batch.size(), 4u) << r.out;
  EXPECT_EQ(batch[0].rfind("C:\\p.fltplan -> C:\\out\\", 0), 0u) << batch[0];
  EXPECT_EQ(batch[1], "  " + lines[1]);
  EXPECT_EQ(batch[2], "  " + lines[2]);
}

// The fixes of each ident, and the whole fix table; a simulator without one says so.
TEST_F(CliTest, LookupAndDumpShowTheFixTable) {
  // Built by hand with one ident used twice, for a VOR and an NDB in different regions, and a
  // waypoint that belongs to an airport. The 0 that ends each row is the index of its folder in
  // sources.
  FixTable table;
  table.sources = {"C:\\FSX\\Scenery\\0501\\scenery"};
  for (const auto& [ident, region, airport, kind] :
       std::vector<std::tuple<const char*, const char*, const char*, FixKind>>{
           {"CIV", "EB", "", FixKind::Vor},
           {"CIV", "LF", "", FixKind::Ndb},
           {"DH111", "ED", "EDDH", FixKind::Waypoint}})
    table.rows.push_back(
        {{Base38Value(ident), bglwriter::RegionWord(region, airport), static_cast<int32_t>(bglwriter::LatWord(50.5)),
          static_cast<int32_t>(bglwriter::LonWord(4.25)), kind},
         0});
  // The sort has to be stable: the two CIV rows compare equal, and the expected output needs the
  // VOR of EB to stay ahead of the NDB of LF.
  std::stable_sort(table.rows.begin(), table.rows.end(),
                   [](const FixTableRow& a, const FixTableRow& b) { return a.fix.ident < b.fix.ident; });
  SaveFixTable(host.fs, "C:\\data\\fixes_fsx.dat", table);
  // Ends in a tab, and source begins with one. Joined directly, they leave the airport column
  // empty, as for CIV; DH111 puts EDDH between them.
  const std::string at = "50.500000\t4.250000\t";
  const std::string source = "\tC:\\FSX\\Scenery\\0501\\scenery\n";

  // The ident is typed in small letters and still found, and one ident may yield several rows.
  CliRun r = Cli({"lookup", "--fix", "civ", "DH111", "--sim", "fsx", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "CIV\tVOR\tEB\t" + at + source + "CIV\tNDB\tLF\t" + at + source + "DH111\tIntersection\tED\t" + at +
                       "EDDH" + source);
  r = Cli({"lookup", "--fix", "NONE", "--sim", "fsx", "--data-dir", "C:\\data"});
  // An ident without a match fails the command like an unknown airport code does, and the message
  // likewise goes to the normal output, beside the ident.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, std::string("NONE\t") + kNoFix + "\n");
  r = Cli({"dump-db", "--fixes", "--sim", "fsx", "--data-dir", "C:\\data"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "CIV\tVOR\tEB\t" + at + source + "CIV\tNDB\tLF\t" + at + source + "DH111\tIntersection\tED\t" + at +
                       "EDDH" + source);
  // Two ways to meet a missing table: a simulator whose fix file was not saved in this test, and
  // no --sim at all, which means FS9. The test leaves open which nonzero code comes back.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"lookup", "--fix", "CIV", "--sim", "p3d5", "--data-dir", "C:\\data"},
        std::vector<std::string>{"dump-db", "--fixes", "--data-dir", "C:\\data"}}) {
    r = Cli(args);
    EXPECT_NE(r.code, 0) << args[0];
    EXPECT_NE(r.err.find("No fix table of"), std::string::npos) << r.err;
  }
}

// FSX's table holds the scenery's Windows-1252 bytes, a Prepar3D table UTF-8: each
// simulator's plan carries its names in UTF-8 once, and a lookup shows them as the table
// holds them.
TEST_F(CliTest, XmlPlansCarryTheNamesOfEachTableInUtf8) {
  const std::string zurich = "Z\xC3\xBCrich";
  // One row for each simulator: the option's value, the table file it reads, and the name as that
  // table stores it. The umlaut is one byte for FSX and two for Prepar3D.
  const struct {
    const char* sim;
    const char* table;
    std::string stored;
  } cases[] = {
      {"fsx", "airpd_fsx.dat", "Z\xFCrich"},
      {"p3d4", "airpd_p3d4.dat", zurich},
      {"p3d5", "airpd_p3d5.dat", zurich},
      {"p3d6", "airpd_p3d6.dat", zurich},
  };
  host.fs.AddFile("C:\\p.fltplan", "LSZH,\r\nEHAM,\r\n16,\r\n31000,\r\n");
  host.fs.AddFolder("C:\\plans");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sim);
    // The rows differ from case to case in nothing but the stored name, so a difference in the
    // plan can come only from how the name is read.
    SaveTable(host.fs, std::string("C:\\data\\") + c.table,
              {{0, EncodeIcao("LSZH"), 124924860, 422360000, 431900, c.stored},
               {1, EncodeIcao("EHAM"), 112420769, 413309699, -3353, "Amsterdam"}});
    CliRun r = Cli({"convert", "C:\\p.fltplan", "C:\\plans\\p.PLN", "--sim", c.sim, "--data-dir", "C:\\data"});
    ASSERT_EQ(r.code, 0) << r.err;
    // All cases expect the same bytes. Converting a Prepar3D name again, as if it were
    // Windows-1252, would turn its two bytes into four and fail here.
    EXPECT_NE(host.fs.Contents("C:\\plans\\p.PLN").find("<DepartureName>" + zurich + "</DepartureName>"),
              std::string::npos);
    r = Cli({"lookup", "LSZH", "--sim", c.sim, "--data-dir", "C:\\data"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The name is the last column, so the text after the last tab is the name with its line break,
    // in the table's own bytes.
    EXPECT_EQ(r.out.substr(r.out.rfind('\t') + 1), c.stored + "\n");
  }
}

// The departure is in the table and the destination is not, so the failure comes after a first
// successful lookup. Even then no PLN may be left behind.
TEST_F(CliTest, FsxConvertOfAnUnknownAirportWritesNothing) {
  SaveTable(host.fs, "C:\\data\\airpd_fsx.dat", {{0, EncodeIcao("LSZH"), 124924860, 422360000, 431900, "Kloten"}});
  host.fs.AddFile("C:\\p.fltplan", "LSZH,\r\nEHAM,\r\n16,\r\n31000,\r\n");
  CliRun r = Cli({"convert", "C:\\p.fltplan", "C:\\data\\p.PLN", "--sim", "fsx", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "The destination airport \"EHAM\" is not in the airports' database. Please, rebuild the database "
            "or check the code.\n");
  EXPECT_FALSE(host.fs.Has("C:\\data\\p.PLN"));
}

// The Steam Edition's scenery.cfg lies beside the boxed FSX's; discovery says which is meant.
TEST_F(CliTest, FsxSceneryListOfTheDiscoveredEdition) {
  // Both files list an area, each under its own name, so the printed line tells which of them was
  // read. The area folders themselves are not created; the list shows what the file names.
  host.fs.AddFile("C:\\PD\\Microsoft\\FSX\\scenery.cfg",
                  "[Area.001]\r\nLocal=Scenery\\Boxed\r\nLayer=1\r\nActive=TRUE\r\n");
  host.fs.AddFile("C:\\PD\\Microsoft\\FSX-SE\\scenery.cfg",
                  "[Area.001]\r\nLocal=Scenery\\Steam\r\nLayer=1\r\nActive=TRUE\r\n");
  host.found.folders.SetRoot(Sim::FSX, "C:\\FSX-SE\\");
  host.found.folders.commonDataPath = "C:\\PD\\";
  for (bool steam : {false, true}) {
    // The root stays the same in both rounds and just the last argument changes, so the choice
    // cannot come from the folder's name, which would point to the Steam Edition both times.
    host.found.folders.SetRoot(Sim::FSX, "C:\\FSX-SE\\", steam ? 1 : 0);
    CliRun r = Cli({"scenery-list", "--sim", "fsx", "--data-dir", "C:\\data"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, steam ? "Scenery\\Steam\n" : "Scenery\\Boxed\n");
  }
}

TEST_F(CliTest, SceneryListIsWrittenAndPrinted) {
  CliRun r = Cli({"scenery-list", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Scenery\\World\n");
  // The file ends its line with CR LF, while the printed list above uses a plain line feed.
  EXPECT_EQ(host.fs.Contents("C:\\data\\scens_fs9.txt"), "Scenery\\World\r\n");
}

// MSFS 2020's folders as its Steam edition keeps them: UserCfg.opt and Content.xml below
// the roaming application data folder, a Community package holding EHAM and another,
// turned off there, holding LSZH; package names in capitals, as the memory file system
// lists folders.
class MsfsCliTest : public CliTest {
 protected:
  // Runs the base set-up first, which adds C:\data, the folder the commands below are given. Both
  // packages are complete and differ in their airport, so a lookup reveals which of them was read.
  void SetUp() override {
    CliTest::SetUp();
    const std::string steam = std::string(kRoaming) + "\\Microsoft Flight Simulator\\";
    host.fs.AddFile(steam + "UserCfg.opt", "InstalledPackagesPath \"D:\\MSFS\\Packages\"\r\n");
    // Names the package in small letters while its folder is "OFF". The tests expect it to be
    // turned off all the same, so the comparison must ignore case.
    host.fs.AddFile(steam + "Content.xml", "<Content><Package name=\"off\" active=\"false\"/></Content>");
    // An official package with an empty content list: it adds no airport, but has to appear in the
    // scenery list.
    host.fs.AddFile(std::string(kPackages) + "\\Official\\Steam\\FS-BASE\\layout.json", "{\"content\":[]}");
    host.fs.AddFile(std::string(kPackages) + "\\Official\\Steam\\FS-BASE\\manifest.json", "{}");
    AddPackage("ON", bglwriter::MakeMsfsAirport("EHAM", 52.308056, 4.763889, -11, "Schiphol"));
    AddPackage("OFF", bglwriter::MakeMsfsAirport("LSZH", 47.464722, 8.549167, 1416, "Zurich"));
  }
  // Takes the bare folder name, without backslashes, and puts the package below Community. The
  // tests tell packages apart by the airport code, so each needs its own.
  void AddPackage(const std::string& name, const bglwriter::Airport& airport) {
    const std::string folder = std::string(kPackages) + "\\Community\\" + name + "\\";
    host.fs.AddFile(folder + "manifest.json", "{\"content_type\":\"SCENERY\"}");
    host.fs.AddFile(folder + "layout.json", "{\"content\":[{\"path\":\"scenery/ap.bgl\",\"size\":1,\"date\":1}]}");
    host.fs.AddFile(folder + "scenery\\ap.bgl", bglwriter::AirportFile({airport}));
  }
  static constexpr char kRoaming[] = "C:\\Users\\Pilot\\AppData\\Roaming";
  static constexpr char kPackages[] = "D:\\MSFS\\Packages";
};

// Found through the application data folder named, or at the packages folder named, MSFS
// 2020 reads the Content.xml of the edition whose folders those are: the package it turns
// off stays out of the table and is listed as not read.
TEST_F(MsfsCliTest, PackagesFolderAndContentXmlOfTheEditionNamed) {
  // Three ways to name the same installation: by the application data folder alone, or with the
  // packages folder added under either of its two option names. They must all lead to the same
  // table and list.
  const std::vector<std::string> ways[] = {
      {"--app-data", kRoaming},
      {"--msfs-packages", kPackages, "--app-data", kRoaming},
      {"--msfs2020-packages", kPackages, "--app-data", kRoaming},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way[0]);
    std::vector<std::string> args = {"build-db", "--sim", "msfs2020", "--data-dir", "C:\\data"};
    args.insert(args.end(), way.begin(), way.end());
    CliRun r = Cli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    // The pair shows that the package in use was read and the disabled one was not. Either result
    // alone could also come from a build that ignored Content.xml or read nothing.
    EXPECT_EQ(Cli({"lookup", "EHAM", "--sim", "msfs2020", "--data-dir", "C:\\data"}).code, 0);
    EXPECT_EQ(Cli({"lookup", "LSZH", "--sim", "msfs2020", "--data-dir", "C:\\data"}).code, 1);

    // Swaps the command and keeps the options, so the list is made from exactly the folders the
    // table was built from.
    args[0] = "scenery-list";
    r = Cli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    // The packages that are read come first, the higher priority leading: 0 before -1001. The
    // disabled one follows with its reason and has no priority.
    EXPECT_EQ(r.out, std::string(kPackages) + "\\Community\\ON\tCommunity, priority 0\n" + kPackages +
                         "\\Official\\Steam\\FS-BASE\tOfficial, priority -1001\n" + kPackages +
                         "\\Community\\OFF\tCommunity\tnot read: disabled in Content.xml\n");
  }
  // Without a folder that leads to it, there is nothing to list.
  CliRun r = Cli({"scenery-list", "--sim", "msfs2020", "--data-dir", "C:\\data"});
  // For scenery-list a missing folder is bad usage, 2, so the usage text follows the message; that
  // is why only the beginning is compared.
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err.rfind("korvalin: no MSFS 2020 folder given or found\n", 0), 0u) << r.err;
}

TEST_F(CliTest, FailuresPrintTheProgramsMessageAndExitOne) {
  // Added here because the host does not create the default data folder. The folder then exists
  // and the lookup below fails on the table file itself.
  host.fs.AddFolder("C:\\ProgramData\\Vornholt Soft\\Tasmerin");
  CliRun r = Cli({"convert", "C:\\none.fltplan", "C:\\x.PLN"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Cannot open file \"C:\\none.fltplan\". The system cannot find the file specified\n");
  EXPECT_EQ(r.out, "");
  r = Cli({"lookup", "EHAM"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("Cannot open file \"C:\\ProgramData\\Vornholt Soft\\Tasmerin\\airpd_fs9.dat\".", 0), 0u);
  // A name cannot write a line of its own or steer the terminal.
  r = Cli({"convert", "C:\\a\nPlans: 1\x1b[2J.fltplan", "C:\\x.PLN"});
  // The line break and the escape character in the file name come out as the visible text \n and
  // \x1b, so the message stays on one line.
  EXPECT_EQ(r.err,
            "Cannot open file \"C:\\a\\nPlans: 1\\x1b[2J.fltplan\". The system cannot find the file specified\n");
}

// A library the build cannot use is said with the simulator it belongs to, and a root
// that is gone with the option that names it.
TEST_F(CliTest, LibraryProblemsNameTheSimulator) {
  // The header has "x" where a number belongs. It counts as an area header, so FSX gets a message
  // of its own and not the one for a file without areas.
  host.fs.AddFile("C:\\ProgramData\\Microsoft\\FSX\\scenery.cfg", "[Area.x]\r\nLocal=Scenery\r\n");
  host.fs.AddFolder("C:\\FSX");
  // cfg replaces the fixture's FS9 list in each case, including those that do not read it. The
  // second and third cases reach the same message from different files, one with another section
  // and one empty, and through different commands.
  const struct {
    std::vector<std::string> args;
    std::string cfg;  // the FS9 scenery.cfg
    std::string err;
  } cases[] = {
      {{"build-db", "--fs9-root", "C:\\Gone"},
       "",
       "The FS9 folder \"C:\\Gone\\\" does not exist. Please, specify its folder in tab 'Settings' (on the command "
       "line, with --fs9-root).\n"},
      {{"build-db", "--fs9-root", "C:\\FS9"},
       "[General]\r\n",
       "The scenery.cfg of FS9 (C:\\FS9\\scenery.cfg) lists no scenery area. Please, check the file, or restore it "
       "from a backup.\n"},
      {{"scenery-list", "--fs9-root", "C:\\FS9"},
       "",
       "The scenery.cfg of FS9 (C:\\FS9\\scenery.cfg) lists no scenery area. Please, check the file, or restore it "
       "from a backup.\n"},
      {{"build-db", "--sim", "fsx", "--fsx-root", "C:\\FSX", "--common-data", "C:\\ProgramData"},
       "",
       "The scenery.cfg of FSX (C:\\ProgramData\\Microsoft\\FSX\\scenery.cfg) has no area header with a number, "
       "such as [Area.001]; its last one reads [Area.x]. Please, correct the file.\n"},
  };
  for (const auto& c : cases) {
    host.fs.AddFile("C:\\FS9\\scenery.cfg", c.cfg);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", "C:\\data"});
    CliRun r = Cli(args);
    EXPECT_EQ(r.code, 1) << testing::PrintToString(args);
    EXPECT_EQ(r.err, c.err) << testing::PrintToString(args);
    // A problem with the library has to show before the list file is written; otherwise a
    // half-made result would stay in the data folder.
    EXPECT_FALSE(host.fs.Has("C:\\data\\scens_fs9.txt")) << testing::PrintToString(args);
  }
}

// Every file a command writes, failing at each step of its write: the previous file
// stays whole, no temporary is left, and the failure names the file.
TEST_F(CliTest, AFailedWriteKeepsThePreviousFileAndSaysWhichFailed) {
  // A complete build first, so that the table and the scenery list exist with real content that
  // the failing runs could damage.
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  host.fs.AddFile("C:\\p.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  const std::vector<std::string> build = {"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"};
  // Pairs a command with the file whose write is made to fail. build-db appears twice because it
  // writes two files, and each of them needs its turn.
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
    // Four files and four steps make sixteen runs. The steps follow a write's course: create a
    // temporary, fill it, flush it, then put it in the place of the old file.
    for (WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::Flush, WriteStep::Commit}) {
      SCOPED_TRACE(c.file + " step " + std::to_string(static_cast<int>(step)));
      // Read anew in each round, just before the failure is set up, so the comparison holds
      // whatever the earlier rounds have written.
      const std::string before = host.fs.Contents(c.file);
      host.fs.FailWrite(c.file, step);
      CliRun r = Cli(c.args);
      EXPECT_EQ(r.code, 1);
      // The message names the file the user knows and not the temporary, and it is the same for
      // all four steps.
      EXPECT_EQ(r.err, "Cannot create file \"" + c.file + "\". There is not enough space on the disk\n");
      EXPECT_EQ(host.fs.Contents(c.file), before);
      // Looks through the whole file system, not just the target's folder. The part after the last
      // backslash is the file name, which is what IsTemporaryName takes.
      for (const std::string& path : host.fs.FilePaths())
        EXPECT_FALSE(IsTemporaryName(path.substr(path.rfind('\\') + 1))) << path;
    }
  }
}

// Each usage error names what was not understood, then the usage follows.
TEST_F(CliTest, BadUsageExitsTwoWithTheUsage) {
  // Taken from the same function as the program's own list, so a new aircraft does not break the
  // expected message.
  const std::string aircraft = AircraftNameList();
  // Covers an unknown command, wrong numbers of names, missing or unknown values and options that
  // do not go together. An option counts as unknown when another command has it but this one does
  // not, as with --fs9-root for convert and --all for lookup.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, "no command given"},
      {{"fly"}, "unknown command fly"},
      {{"convert", "only-one"}, "convert takes PLAN and PLN"},
      {{"convert", "a", "b", "--fs9-root", "x"}, "unknown option --fs9-root"},
      {{"build-db", "--fs9-root"}, "--fs9-root needs a value"},
      {{"build-db", "--sim", "fs10", "--fs9-root", "x"},
       "--sim takes fs9 or fsx or p3d4 or p3d5 or p3d6 or msfs2020 or msfs2024"},
      {{"convert", "a", "b", "--sim", "p3d"}, "--sim takes fs9 or fsx or p3d4 or p3d5 or p3d6 or msfs2020 or msfs2024"},
      {{"lookup", "EHAM", "--sim"}, "--sim needs a value"},
      {{"scenery-list"}, "no FS9 folder given or found"},
      {{"lookup"}, "lookup takes at least one CODE"},
      {{"dump-db", "extra"}, "dump-db takes no file names"},
      {{"build-db", "extra"}, "build-db takes no file names"},
      {{"scenery-list", "extra"}, "scenery-list takes no file names"},
      {{"paths", "extra"}, "paths takes no arguments"},
      {{"convert", "--all", "a.fltplan"}, "convert --all takes no PLAN: it converts those of the iFly plan folders"},
      {{"convert", "--all", "--sim", "fsx"},
       "convert --all takes each plan's simulator from its folder; name one with --aircraft"},
      {{"convert", "a", "b", "--route-folder", "C:\\routes"}, "--route-folder goes with --all"},
      {{"convert", "a", "b", "--dry-run"}, "--dry-run goes with --all or --out-dir"},
      {{"convert", "a", "b", "--force"}, "--force goes with --all or --out-dir"},
      {{"convert", "--out-dir", "C:\\out"}, "convert --out-dir takes at least one PLAN"},
      {{"convert", "a", "--out-dir"}, "--out-dir needs a value"},
      {{"convert", "a", "--out-dir", "C:\\out", "--aircraft", "A320"}, "--aircraft takes " + aircraft},
      {{"convert", "a", "--out-dir", "C:\\out", "--aircraft", "737NGX", "--sim", "fs9"},
       "--aircraft 737NGX flies in the other simulator than --sim names"},
      {{"lookup", "EHAM", "--all"}, "unknown option --all"},
      // This host reads the registry it runs in: no other prefix can be named.
      {{"paths", "--wine-prefix", "C:\\prefix"},
       "--wine-prefix is for the Linux program; this one reads the registry it runs in"},
  };
  for (const auto& c : cases) {
    CliRun r = Cli(c.args);
    EXPECT_EQ(r.code, 2) << testing::PrintToString(c.args);
    // Compares the whole error stream, so the message has to come once, with the program's name in
    // front and the usage right behind it.
    EXPECT_EQ(r.err, "korvalin: " + c.message + "\n" + CliUsage()) << testing::PrintToString(c.args);
  }
}

// Plans of both simulators in the plan folders found: each goes into its simulator's PLN
// folder in its simulator's format, named as the window names it, and one that fails
// stops none of the others.
TEST_F(CliTest, ConvertAllConvertsThePlanFoldersFound) {
  // Each simulator gets its own table. LSZH is in FSX's table and not in FS9's, which makes one
  // FS9 plan fail while the FSX plan to the same airport's data succeeds.
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  SaveTable(host.fs, "C:\\data\\airpd_fsx.dat",
            {{0, EncodeIcao("LSZH"), 124924860, 422360000, 431900, "Kloten"},
             {1, EncodeIcao("EHAM"), 112420769, 413309699, -3353, "Amsterdam"}});
  host.found.folders.SetRoot(Sim::FS9, "C:\\FS9\\");
  host.found.folders.SetRoot(Sim::FSX, "D:\\FSX\\");
  host.found.plnFolders[Sim::FS9] = "C:\\Docs\\FS9\\";
  host.found.plnFolders[Sim::FSX] = "C:\\Docs\\FSX\\";
  // Comes after the roots are set, since the plan folders it marks lie below them, as the two
  // paths that follow spell out.
  MarkPlanFolders(host.found, {Aircraft::Ifly737NG, Aircraft::Ifly747X});
  const std::string ng = "C:\\FS9\\iFly\\737NG\\navdata\\FLTPLAN\\";
  const std::string x = "D:\\FSX\\iFly\\747-400\\navdata\\FLTPLAN\\";
  // The extension is written in three ways across these files, and all of them count as plans. The
  // text file and the folder with a plan's name do not, which is why the totals say 3.
  host.fs.AddFile(ng + "b.FltPlan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  host.fs.AddFile(ng + "a.fltplan", "EHAM,\r\nLSZH,\r\n18L,\r\n9000,\r\n");  // not in FS9's table
  host.fs.AddFile(ng + "a.txt", "not a plan");
  host.fs.AddFolder(ng + "old.fltplan");
  host.fs.AddFile(x + "LSZHEHAM.FLTPLAN", "LSZH,\r\nEHAM,\r\n16,\r\n31000,\r\n");
  host.fs.AddFile("C:\\Docs\\FS9\\b_737NG.PLN", "an older plan");
  // Older than its plan, so the run has to replace it. Found newer, it would be reported as up to
  // date.
  host.fs.SetModifiedTime("C:\\Docs\\FS9\\b_737NG.PLN", 0);
  host.fs.AddFolder("C:\\Docs\\FSX");

  CliRun r = Cli({"convert", "--all", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  // The order is part of the contract: aircraft by aircraft, and within a folder by name, a before
  // b. The failed plan takes its line among the others, and one failure is enough for exit code 1.
  EXPECT_EQ(r.out, ng +
                       "a.fltplan: The destination airport \"LSZH\" is not in the airports' database. Please, "
                       "rebuild the database or check the code.\n" +
                       ng + "b.FltPlan -> C:\\Docs\\FS9\\b_737NG.PLN\n" + x +
                       "LSZHEHAM.FLTPLAN -> C:\\Docs\\FSX\\LSZHEHAM_744.PLN\n" +
                       "Plans: 3, converted: 2, up to date: 0, failed: 1\n");
  // Failures of single plans belong to the report in out; err stays empty as long as the batch
  // itself could run.
  EXPECT_EQ(r.err, "");
  EXPECT_NE(host.fs.Contents("C:\\Docs\\FS9\\b_737NG.PLN").find("departure_id=EHAM"), std::string::npos);
  EXPECT_NE(host.fs.Contents("C:\\Docs\\FSX\\LSZHEHAM_744.PLN").find("<DepartureName>Kloten</"), std::string::npos);
  EXPECT_FALSE(host.fs.Has("C:\\Docs\\FS9\\a_737NG.PLN"));

  // Options added to the same batch, with the PLN files they should write. The first case gives
  // the aircraft's name with a small x and ends with 0, because the broken plan lies in the other
  // aircraft's folder.
  struct Case {
    std::vector<std::string> options;
    int code;
    std::string out;
    std::vector<std::string> written;
  } cases[] = {
      {{"--aircraft", "747-400x"},
       0,
       x + "LSZHEHAM.FLTPLAN -> C:\\Docs\\FSX\\LSZHEHAM_744.PLN\nPlans: 1, converted: 1, up to date: 0, failed: 0\n",
       {"C:\\Docs\\FSX\\LSZHEHAM_744.PLN"}},
      {{"--aircraft", "737NG", "--out-dir", "C:\\out"},
       1,
       ng +
           "a.fltplan: The destination airport \"LSZH\" is not in the airports' database. Please, rebuild the "
           "database or check the code.\n" +
           ng + "b.FltPlan -> C:\\out\\b_737NG.PLN\nPlans: 2, converted: 1, up to date: 0, failed: 1\n",
       {"C:\\out\\b_737NG.PLN"}},
      // The dry run fails where the run fails.
      {{"--dry-run"},
       1,
       ng +
           "a.fltplan: The destination airport \"LSZH\" is not in the airports' database. Please, rebuild the "
           "database or check the code.\n" +
           ng + "b.FltPlan -> C:\\Docs\\FS9\\b_737NG.PLN\n" + x +
           "LSZHEHAM.FLTPLAN -> C:\\Docs\\FSX\\LSZHEHAM_744.PLN\nPlans: 3, converted: 2, up to date: 0, failed: 1\n"
           "Nothing written (dry run)\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    // The runs before have left PLN files newer than their plans, which would now be up to date.
    // Making them old again lets each case convert, and the mark shows which files it wrote.
    MarkPlnsStale();
    std::vector<std::string> args = {"convert", "--all", "--data-dir", "C:\\data"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    r = Cli(args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, c.out);
    const std::vector<std::string> written = WrittenPlns();
    // Checks the complete list, so a PLN written into the wrong folder, or any PLN written by the
    // dry run, fails the case.
    EXPECT_EQ(written, c.written);
  }

  // A user without a documents folder has no PLN folder: the plans wait for --out-dir.
  host.found.plnFolders.erase(Sim::FS9);
  MarkPlnsStale();
  r = Cli({"convert", "--all", "--aircraft", "737NG", "--data-dir", "C:\\data"});
  // The missing folder is reported for each plan and counted in the totals; the batch itself still
  // runs to its end.
  EXPECT_EQ(r.code, 1);
  const std::string noFolder = ": No folder for the PLN files was found; name one with --out-dir.\n";
  EXPECT_EQ(r.out, ng + "a.fltplan" + noFolder + ng + "b.FltPlan" + noFolder +
                       "Plans: 2, converted: 0, up to date: 0, failed: 2\n");
  EXPECT_EQ(WrittenPlns(), std::vector<std::string>{});

  // With no plan folder at all there is nothing to run through: the command fails as a whole, with
  // its message in err.
  host.found.planFolders.clear();
  r = Cli({"convert", "--all", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "No iFly plan folder was found. Please, check the simulators' paths (korvalin paths).\n");
}

// Plans named on the command line go into one folder, named for the aircraft, which also
// chooses the table and the format; "~" paths are the host's to expand.
TEST_F(CliTest, ConvertIntoAFolder) {
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  // Leaves out 3N6, which the FS9 table has. The result of the plan to 3N6 therefore tells which
  // table was read.
  SaveTable(host.fs, "C:\\data\\airpd_fsx.dat", {{0, EncodeIcao("EHAM"), 112420769, 413309699, -3353, "Amsterdam"}});
  // Stored where the host's "~" leads; the command below names it as "~\EHAM3N6.fltplan" and the
  // report shows the expanded path.
  host.fs.AddFile("C:\\Home\\EHAM3N6.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  host.fs.AddFile("C:\\p\\EHAMEHAM.fltplan", "EHAM,\r\nEHAM,\r\n18L,\r\n9000,\r\n");
  // The options choose the aircraft's suffix: without any it is _737NG, and with 747-400 it is
  // _744. The second plan does not exist, so all cases end with 1 while the first may still
  // succeed.
  struct Case {
    std::vector<std::string> options;
    int code;
    std::string out;
    std::string written;  // the one PLN file written, and how it starts
    std::string start;
  } cases[] = {
      {{},
       1,
       "C:\\Home\\EHAM3N6.fltplan -> C:\\out\\EHAM3N6_737NG.PLN\nC:\\p\\none.fltplan: Cannot open file "
       "\"C:\\p\\none.fltplan\". The system cannot find the file specified\nPlans: 2, converted: 1, up to date: 0, "
       "failed: 1\n",
       "C:\\out\\EHAM3N6_737NG.PLN",
       "[flightplan]"},
      {{"--aircraft", "747-400"},
       1,
       "C:\\Home\\EHAM3N6.fltplan -> C:\\out\\EHAM3N6_744.PLN\nC:\\p\\none.fltplan: Cannot open file "
       "\"C:\\p\\none.fltplan\". The system cannot find the file specified\nPlans: 2, converted: 1, up to date: 0, "
       "failed: 1\n",
       "C:\\out\\EHAM3N6_744.PLN",
       "[flightplan]"},
      // FSX's table has no 3N6.
      {{"--sim", "fsx", "--dry-run"},
       1,
       "C:\\Home\\EHAM3N6.fltplan: The destination airport \"3N6\" is not in the airports' database. Please, "
       "rebuild the database or check the code.\nC:\\p\\none.fltplan: Cannot open file \"C:\\p\\none.fltplan\". The "
       "system cannot find the file specified\nPlans: 2, converted: 0, up to date: 0, failed: 2\nNothing written (dry "
       "run)\n",
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    MarkPlnsStale();
    std::vector<std::string> args = {
        "convert", "~\\EHAM3N6.fltplan", "C:\\p\\none.fltplan", "--out-dir", "C:\\out", "--data-dir", "C:\\data"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    CliRun r = Cli(args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, c.out);
    const std::vector<std::string> written = WrittenPlns();
    // An empty name stands for no file written, so it has to become an empty list and not a list
    // holding an empty name.
    EXPECT_EQ(written, c.written.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.written});
    if (!c.written.empty()) {
      EXPECT_EQ(host.fs.Contents(c.written).rfind(c.start, 0), 0u);
    }
  }

  // The FSX aircraft read FSX's table, which has no 3N6, and write its XML plan.
  CliRun r = Cli(
      {"convert", "C:\\p\\EHAMEHAM.fltplan", "--out-dir", "C:\\out", "--aircraft", "737NGX", "--data-dir", "C:\\data"});
  // This plan has EHAM at both ends, the one airport of the FSX table, so it can convert. The name
  // "Amsterdam" is found in that table alone.
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(host.fs.Contents("C:\\out\\EHAMEHAM_737NG.PLN").find("<DepartureName>Amsterdam</"), std::string::npos);
}

// Against the PLN files already there a batch works like make: a PLN is replaced only when
// its plan changed after it was written, or when forced; a dry run says the same and writes
// nothing. Each case has its own plan and PLN folder; the plan's time is 10.
TEST_F(CliTest, BatchReplacesOnlyPlnsOlderThanTheirPlans) {
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  // The values double as indexes into reports further down, so the two must keep the same order.
  enum Outcome { Converted, UpToDate, Failed };
  struct Case {
    const char* name;
    bool brokenPlan;
    // Compared with the plan's time of 10: 9 is older and is replaced, 11 is newer and is kept. An
    // equal 10 is kept as well, so the PLN has to be strictly older to be replaced.
    std::optional<FileTime> plnTime;  // none: no PLN yet
    std::vector<std::string> options;
    Outcome outcome;
    bool written;
  } cases[] = {
      {"older", false, 9, {}, Converted, true},
      {"newer", false, 11, {}, UpToDate, false},
      {"equal time", false, 10, {}, UpToDate, false},
      {"missing", false, std::nullopt, {}, Converted, true},
      {"newer, forced", false, 11, {"--force"}, Converted, true},
      {"older, dry run", false, 9, {"--dry-run"}, Converted, false},
      {"newer, dry run", false, 11, {"--dry-run"}, UpToDate, false},
      {"newer, forced dry run", false, 11, {"--force", "--dry-run"}, Converted, false},
      {"broken plan, older", true, 9, {}, Failed, false},
      {"broken plan, dry run", true, 9, {"--dry-run"}, Failed, false},
      {"broken plan, forced", true, 11, {"--force"}, Failed, false},
      // Like make, a PLN newer than its plan is not looked into again.
      {"broken plan, newer", true, 11, {}, UpToDate, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = "C:\\case" + std::to_string(++n) + "\\";
    const std::string plan = folder + "EHAM3N6.fltplan";
    const std::string pln = folder + "out\\EHAM3N6_737NG.PLN";
    host.fs.AddFile(plan, c.brokenPlan ? "EHAM,\r\nZZZZ,\r\n18L,\r\n9000,\r\n" : "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
    host.fs.SetModifiedTime(plan, 10);
    host.fs.AddFolder(folder + "out");
    if (c.plnTime) {
      host.fs.AddFile(pln, kStale);
      // The time is set after the content, and the content is the stale mark, so the checks at the
      // end can tell a kept PLN from a new one.
      host.fs.SetModifiedTime(pln, *c.plnTime);
    }
    std::vector<std::string> args = {"convert", plan, "--out-dir", folder + "out", "--data-dir", "C:\\data"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun r = Cli(args);

    const bool dryRun = std::find(c.options.begin(), c.options.end(), "--dry-run") != c.options.end();
    // Built inside the loop because the lines hold this case's paths. For a dry run a closing line
    // is added to the same report, which keeps its wording and totals.
    const std::string reports[] = {
        // by outcome
        plan + " -> " + pln + "\nPlans: 1, converted: 1, up to date: 0, failed: 0\n",
        plan + " -> " + pln + ": up to date\nPlans: 1, converted: 0, up to date: 1, failed: 0\n",
        plan +
            ": The destination airport \"ZZZZ\" is not in the airports' database. Please, rebuild the database or "
            "check the code.\nPlans: 1, converted: 0, up to date: 0, failed: 1\n"};
    EXPECT_EQ(r.out, reports[c.outcome] + (dryRun ? "Nothing written (dry run)\n" : ""));
    // Only a failed plan gives 1. A batch in which everything was up to date is a success.
    EXPECT_EQ(r.code, c.outcome == Failed ? 1 : 0) << r.err;
    // Three outcomes for the file: newly written, still holding the mark, or still absent because
    // there was none and nothing was written.
    if (c.written) {
      EXPECT_EQ(host.fs.Contents(pln).rfind("[flightplan]", 0), 0u);
    } else if (c.plnTime) {
      EXPECT_EQ(host.fs.Contents(pln), kStale);
    } else {
      EXPECT_FALSE(host.fs.Has(pln));
    }
  }
}

// Two plans of one run whose PLN files would be one file: the second plan's never replaces
// the first one's, whether that was converted, kept or failed, and --force does not change it.
TEST_F(CliTest, PlansOfOneRunNeverReplaceEachOthersPln) {
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  // The first two names differ only in case, and so would their PLN files, which Windows takes for
  // one file. The third has the first one's name but an unknown airport, so it claims the PLN
  // without ever writing it.
  host.fs.AddFile("C:\\p\\EHAM3N6.fltplan", "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n");
  host.fs.AddFile("C:\\q\\eham3n6.FLTPLAN", "EHAM,\r\nEHAM,\r\n18L,\r\n9000,\r\n");
  host.fs.AddFile("C:\\r\\EHAM3N6.fltplan", "EHAM,\r\nZZZZ,\r\n18L,\r\n9000,\r\n");
  const std::string first = "C:\\p\\EHAM3N6.fltplan -> C:\\out\\EHAM3N6_737NG.PLN\n";
  // The message spells the PLN as the second plan would name it, and points to the plan that has
  // the first claim on it.
  const std::string clash =
      "C:\\q\\eham3n6.FLTPLAN: The PLN \"C:\\out\\eham3n6_737NG.PLN\" would replace the one of "
      "\"C:\\p\\EHAM3N6.fltplan\". "
      "Please, rename one of the two plans.\n";
  const std::string broken =
      "C:\\r\\EHAM3N6.fltplan: The destination airport \"ZZZZ\" is not in the airports' database. Please, rebuild the "
      "database or check the code.\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string pln;  // what the PLN holds afterwards; empty: there is none
  } cases[] = {
      {"by case",
       {"C:\\p\\EHAM3N6.fltplan", "C:\\q\\eham3n6.FLTPLAN"},
       first + clash + "Plans: 2, converted: 1, up to date: 0, failed: 1\n",
       "title=EHAM to 3N6"},
      {"by case, forced",
       {"C:\\p\\EHAM3N6.fltplan", "C:\\q\\eham3n6.FLTPLAN", "--force"},
       first + clash + "Plans: 2, converted: 1, up to date: 0, failed: 1\n",
       "title=EHAM to 3N6"},
      {"by case, dry run",
       {"C:\\p\\EHAM3N6.fltplan", "C:\\q\\eham3n6.FLTPLAN", "--dry-run"},
       first + clash + "Plans: 2, converted: 1, up to date: 0, failed: 1\nNothing written (dry run)\n",
       ""},
      {"the same plan twice",
       {"C:\\p\\EHAM3N6.fltplan", "C:\\p\\EHAM3N6.fltplan"},
       first + "C:\\p\\EHAM3N6.fltplan: The PLN \"C:\\out\\EHAM3N6_737NG.PLN\" would replace the one of "
               "\"C:\\p\\EHAM3N6.fltplan\". Please, rename one of the two plans.\n"
               "Plans: 2, converted: 1, up to date: 0, failed: 1\n",
       "title=EHAM to 3N6"},
      {"the first one broken",
       {"C:\\r\\EHAM3N6.fltplan", "C:\\q\\eham3n6.FLTPLAN"},
       broken + "C:\\q\\eham3n6.FLTPLAN: The PLN \"C:\\out\\eham3n6_737NG.PLN\" would replace the one of "
                "\"C:\\r\\EHAM3N6.fltplan\". Please, rename one of the two plans.\n"
                "Plans: 2, converted: 0, up to date: 0, failed: 2\n",
       ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes into a folder of its own, which the expected lines name as C:\out.
    const std::string out = "C:\\out" + std::to_string(++n);
    std::vector<std::string> args = {"convert", "--out-dir", out, "--data-dir", "C:\\data"};
    // Inserted right after "convert", so the plans, and in some cases an option, come ahead of
    // --out-dir.
    args.insert(args.begin() + 1, c.args.begin(), c.args.end());
    const CliRun r = Cli(args);
    // The second plan is refused in all cases, so each of them ends with 1.
    EXPECT_EQ(r.code, 1) << r.err;
    std::string expected = c.out;
    // Puts this case's folder into the expected text: the 6 characters of "C:\out" become, say,
    // "C:\out1". The search includes the closing backslash, and moving on by the new length keeps
    // it from looking at the replaced text again.
    for (size_t at = 0; (at = expected.find("C:\\out\\", at)) != std::string::npos; at += out.size())
      expected.replace(at, 6, out);
    EXPECT_EQ(r.out, expected);
    const std::string pln = out + "\\EHAM3N6_737NG.PLN";
    // Empty for the dry run and for the broken first plan. In the latter the name stays reserved,
    // so the second plan does not step in although it could be converted.
    if (c.pln.empty()) {
      EXPECT_FALSE(host.fs.Has(pln));
    } else {
      // The title tells the plans apart: the second one goes from EHAM to EHAM, so "EHAM to 3N6"
      // proves that the first one's PLN is still there.
      EXPECT_NE(host.fs.Contents(pln).find(c.pln), std::string::npos);
    }
  }
}

// A dry run reports the lines, totals and status of the run that follows it, for every kind
// of plan a batch meets, and writes nothing.
TEST_F(CliTest, ADryRunReportsWhatTheRunThenDoes) {
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  const std::string good = "EHAM,\r\n3N6,\r\n18L,\r\n9000,\r\n";
  host.fs.AddFile("C:\\p\\A.fltplan", good);                                   // no PLN yet
  host.fs.AddFile("C:\\p\\B.fltplan", "EHAM,\r\nZZZZ,\r\n18L,\r\n9000,\r\n");  // an airport not in the table
  host.fs.AddFile("C:\\p\\C.fltplan", good);                                   // a PLN written since
  host.fs.AddFile("C:\\p\\D.fltplan", good);                                   // an older PLN held open
  host.fs.AddFile("C:\\p\\E.fltplan", good);                                   // a folder in the PLN's place
  host.fs.AddFile("C:\\out\\C_737NG.PLN", "kept");
  host.fs.AddFile("C:\\out\\D_737NG.PLN", "held");
  // Older than its plan, so the run tries to replace it and meets the lock. If it were newer, it
  // would be up to date and the lock would never matter.
  host.fs.SetModifiedTime("C:\\out\\D_737NG.PLN", 0);
  host.fs.Lock("C:\\out\\D_737NG.PLN");
  host.fs.AddFolder("C:\\out\\E_737NG.PLN");
  std::vector<std::string> args = {
      "convert",          "C:\\p\\A.fltplan",    "C:\\p\\B.fltplan", "C:\\p\\C.fltplan", "C:\\p\\D.fltplan",
      "C:\\p\\E.fltplan", "C:\\p\\none.fltplan", "--out-dir",        "C:\\out",          "--data-dir",
      "C:\\data"};
  const std::vector<std::string> before = host.fs.FilePaths();
  // The count of writes is kept as well, because a list of paths would not show an existing file
  // being written again.
  const int writes = host.fs.writes;

  // The dry run must come first: the real run writes A's PLN, after which a dry run would report
  // that plan as up to date. Taking the option off again leaves the same command for both.
  args.push_back("--dry-run");
  const CliRun dry = Cli(args);
  EXPECT_EQ(host.fs.FilePaths(), before);
  EXPECT_EQ(host.fs.writes, writes);
  args.pop_back();
  const CliRun real = Cli(args);
  EXPECT_EQ(real.code, 1);
  // One line for each of the six plans in the order given: A converts, C is up to date, and B, D,
  // E and the missing file fail, which makes 1, 1 and 4.
  EXPECT_EQ(real.out,
            "C:\\p\\A.fltplan -> C:\\out\\A_737NG.PLN\n"
            "C:\\p\\B.fltplan: The destination airport \"ZZZZ\" is not in the airports' database. Please, rebuild the "
            "database or check the code.\n"
            "C:\\p\\C.fltplan -> C:\\out\\C_737NG.PLN: up to date\n"
            "C:\\p\\D.fltplan: Cannot create file \"C:\\out\\D_737NG.PLN\". The process cannot access the file because "
            "it is being used by another process\n"
            "C:\\p\\E.fltplan: Cannot create file \"C:\\out\\E_737NG.PLN\". Access is denied\n"
            "C:\\p\\none.fltplan: Cannot open file \"C:\\p\\none.fltplan\". The system cannot find the file specified\n"
            "Plans: 6, converted: 1, up to date: 1, failed: 4\n");
  // The dry run has to foresee even the locked file and the folder in the PLN's place, which a
  // look at the plan alone would not reveal.
  EXPECT_EQ(dry.out, real.out + "Nothing written (dry run)\n");
  EXPECT_EQ(dry.code, real.code);
  EXPECT_EQ(host.fs.Contents("C:\\out\\C_737NG.PLN"), "kept");

  // A folder --out-dir names that is not there yet is the run's to make.
  args = {"convert", "C:\\p\\A.fltplan", "--out-dir", "C:\\new", "--data-dir", "C:\\data", "--dry-run"};
  // A folder that does not exist yet must not count as a failure here, and the dry run must not
  // create it either.
  EXPECT_EQ(Cli(args).out,
            "C:\\p\\A.fltplan -> C:\\new\\A_737NG.PLN\nPlans: 1, converted: 1, up to date: 0, failed: 0\n"
            "Nothing written (dry run)\n");
  EXPECT_FALSE(host.fs.IsDirectory("C:\\new"));
}

// No --fs9-root is given: the root that discovery reports takes its place. Once it is erased, the
// same command fails.
TEST_F(CliTest, FoldersFoundOnTheMachineAreTheDefaults) {
  host.found.folders.SetRoot(Sim::FS9, "C:\\FS9\\");
  host.found.folders.dataFolder = "C:\\data\\";
  CliRun r = Cli({"build-db", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(host.fs.Has("C:\\data\\airpd_fs9.dat"));

  host.found.folders.roots.erase(Sim::FS9);
  r = Cli({"build-db", "--data-dir", "C:\\data"});
  // For build-db a missing folder is a failure, 1, with the program's message, whereas
  // scenery-list treats it as bad usage, 2.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Airports' database is failed. Please, check all necessary paths.\n");
  r = Cli({"build-db", "--sim", "fsx", "--common-data", "C:\\PD", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Airports' database is failed. Please, check all necessary paths.\n");
}

// The FS9 folder is valid and would build, so the running simulator is the one thing that stops
// it. The old table has to stay untouched.
TEST_F(CliTest, NoBuildWhileTheSimulatorRuns) {
  host.running = true;
  host.fs.AddFile("C:\\data\\airpd_fs9.dat", "old");
  CliRun r = Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "The running Simulator is detected. Please, close it first prior to create airports' database.\n");
  EXPECT_EQ(host.fs.Contents("C:\\data\\airpd_fs9.dat"), "old");
}

TEST_F(CliTest, PathsShowsWhatWasFound) {
  host.found.folders.documentsPath = "C:\\Docs\\";
  // Set before MarkPlanFolders, which places the 747-400 folder below this root.
  host.found.folders.SetRoot(Sim::FS9, "D:\\FS9\\");
  MarkPlanFolders(host.found, {Aircraft::Ifly747});
  CliRun r = Cli({"paths"});
  EXPECT_EQ(r.code, 0);
  // Fixes the rows and their order as a whole. A path that was not found leaves its column empty
  // after the tab, while a plan folder says "not found".
  EXPECT_EQ(r.out,
            "MyDocsPath\tC:\\Docs\\\nCommonDataPath\t\nFS9Path\tD:\\FS9\\\nFSXPath\t\nP3D4Path\t\nP3D5Path\t\n"
            "P3D6Path\t\nMSFS2020Path\t\nMSFS2024Path\t\nFS9PlnPath\t\nFSXPlnPath\t\nP3D4PlnPath\t\nP3D5PlnPath\t\n"
            "P3D6PlnPath\t\nMSFS2020PlnPath\t\nMSFS2024PlnPath\t\nDataFolder\t\n"
            "PlanFolder 737NG\tnot found\n"
            "PlanFolder 747-400\tD:\\FS9\\iFly\\747-400\\navdata\\FLTPLAN\\\nPlanFolder 737NGX\tnot found\n"
            "PlanFolder 747-400X\tnot found\n"
            "PlanFolder 737NG-P3D4\tnot found\nPlanFolder 747-400-P3D4\tnot found\nPlanFolder 737NG-P3D5\tnot found\n"
            "PlanFolder 747-400-P3D5\tnot found\nPlanFolder 737NG-P3D6\tnot found\nPlanFolder 747-400-P3D6\tnot found\n"
            "PlanFolder 737MAX8-P3D5\tnot found\nPlanFolder 737MAX8-MSFS2020\tnot found\nPlanFolder "
            "737NG-MSFS2020\tnot found\n"
            "PlanFolder 737MAX8-MSFS2024\tnot found\nPlanFolder 737NG-MSFS2024\tnot found\n");
}

// A name is the scenery maker's text: an escape sequence or a line break in it is shown as
// an escape, so it can neither move the terminal's cursor nor fake a row of its own.
TEST_F(CliTest, LookupAndDumpEscapeNames) {
  // Replaces the fixture's BGL file, so the table holds this one airport and the dump below
  // consists of a single row.
  host.fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\ap.bgl",
                  bglwriter::AirportFile({bglwriter::MakeAirport("EHAM", 52.308056, 4.763889, -11, "A\x1b[2J\r\nB")}));
  ASSERT_EQ(Cli({"build-db", "--fs9-root", "C:\\FS9", "--data-dir", "C:\\data"}).code, 0);
  const std::string shown = "\tA\\x1b[2J\\r\\nB\n";
  // The code typed by the user is escaped as well: the carriage return in the second one is shown
  // as \r in its row.
  CliRun r = Cli({"lookup", "EHAM", "E\rX", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.out, "EHAM\t28987776\t112420602\t413309823\t-3353\t52.308056\t4.763889\t-11.00" + shown +
                       "E\\rX\tnot in the table\n");
  r = Cli({"dump-db", "--data-dir", "C:\\data"});
  EXPECT_EQ(r.out, "0\t28987776\t112420602\t413309823\t-3353" + shown);
}

// The version comes from the host. Help that was asked for goes to the normal output with 0,
// unlike the usage after an error, which goes to err with 2.
TEST_F(CliTest, VersionAndHelp) {
  EXPECT_EQ(Cli({"--version"}).out, "korvalin 1.2.3\n");
  CliRun r = Cli({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("korvalin build-db --fs9-root DIR"), std::string::npos);
  EXPECT_NE(r.out.find("korvalin convert PLAN PLN [--sim fs9|fsx|p3d4|p3d5|p3d6|msfs2020|msfs2024]"),
            std::string::npos);
  EXPECT_NE(r.out.find("--aircraft NAME 737NG, 747-400, 737NGX"), std::string::npos);
  EXPECT_NE(r.out.find("737NGX and 747-400X into FSX flight plans"), std::string::npos);
}

}  // namespace
}  // namespace korvalin
