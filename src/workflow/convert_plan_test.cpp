/*
 * Runs FS9 conversions from plan text to PLN file in a memory file system, and checks both the
 * bytes written and the errors raised. The fixture sets up the folders and a table of three
 * airports; a test then passes a plan's text to Convert and reads the result with Pln, or gets the
 * error's message from Failure. Plans are put together from PlanHead, which gives the sixteen
 * leading lines, and waypoint lines added behind it. Failed reads come from the set `hungry` and
 * failed writes from FailWrite, so that a test can check what is left on the disk afterwards.
 */
#include "conversion/flight_plan.h"

#include <gtest/gtest.h>

#include <new>
#include <set>

#include "airportdb/table/airport_table.h"
#include "airportdb/table/encode_icao.h"
#include "common/error.h"
#include "common/simulator.h"
#include "platform/memory_file_system.h"
#include "workflow/convert_plan.h"

namespace korvalin {
namespace {

// Ends with a backslash because the conversion joins the folder and the table's file name as they
// are.
const char kData[] = "C:\\ProgramData\\Vornholt Soft\\Tasmerin\\";
// Has to be the path that the conversion builds from kData and the FS9 table's file name, or the
// airports would not be found.
const std::string kTable = std::string(kData) + "airpd_fs9.dat";
const char kPlan[] = "C:\\FS9\\iFly\\737NG\\navdata\\FLTPLAN\\LXAALXBB.fltplan";
// SetUp makes this folder: ConvertPlanWithTable does not make one, and a write into a missing
// folder fails.
const char kPln[] = "C:\\Users\\pilot\\Documents\\Flight Simulator Files\\LXAALXBB.PLN";

// Builds the sixteen lines before the waypoints: departure, destination, the departure position
// and the cruise altitude, then twelve of filler. The text ends with a line end, so waypoint lines
// can be added straight behind it.
std::string PlanHead(const std::string& dep = "LXAA", const std::string& dest = "LXBB",
                     const std::string& cruise = "28000") {
  std::string text = dep + ",\r\n" + dest + ",\r\n25C,\r\n" + cruise + ",\r\n";
  for (int i = 5; i <= 16; ++i) text += "x" + std::to_string(i) + ",\r\n";
  return text;
}

// The third field is the name, and the fifth holds latitude and longitude together. The waypoint
// in the middle has no name and is left out of the PLN expected below.
const char kTwoNamedOneUnnamedWaypoints[] =
    "x,x,ALPHA,x, 50.251667   9.115000,\r\n"
    "x,x,,x, 49.800000  10.200000,\r\n"
    "x,x,BRAVO,x, 49.500000  10.750000,\r\n";

const char kTwoWaypointPln[] =
    "[flightplan]\r\n"
    "title=LXAA to LXBB\r\n"
    "description=LXAA, LXBB\r\n"
    "type=IFR\r\n"
    "routetype=3\r\n"
    "cruising_altitude=28000\r\n"
    "departure_id=LXAA, N50* 2.00', E8* 34.23', +000364.17\r\n"
    "departure_position=25C\r\n"
    "destination_id=LXBB, N48* 21.23', E11* 47.17', +001486.22\r\n"
    "departure_name=Alpha Regional\r\n"
    "destination_name=Bravo International\r\n"
    "waypoint.0=LXAA, A, N50* 2.00', E8* 34.23', +000364.17,\r\n"
    "waypoint.1=ALPHA, I, N50* 15.10', E9* 6.90', +000000.00,\r\n"
    "waypoint.2=BRAVO, I, N49* 30.00', E10* 45.00', +000000.00,\r\n"
    "waypoint.3=LXBB, A, N48* 21.23', E11* 47.17', +001486.22,\r\n";

// Runs out of memory on reading the files named in `hungry`, as a file too big for the
// machine would.
class HungryFileSystem : public MemoryFileSystem {
 public:
  // Full paths, compared letter for letter, so they must be spelled as the conversion spells them.
  std::set<std::string> hungry;
  // Both ways to read a file are overridden, so the failure comes whichever of them the conversion
  // uses for the plan or the table.
  std::string ReadFile(const std::string& path) override {
    if (hungry.count(path)) throw std::bad_alloc();
    return MemoryFileSystem::ReadFile(path);
  }
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override {
    if (hungry.count(path)) throw std::bad_alloc();
    return MemoryFileSystem::OpenForRead(path);
  }
};

// GoogleTest makes a new fixture for each test, so no file, set failure or error kind carries over
// from one test to the next.
class ConvertTest : public testing::Test {
 protected:
  void SetUp() override {
    fs.AddFolder(kData);
    fs.AddFolder("C:\\Users\\pilot\\Documents\\Flight Simulator Files");
    fs.AddFolder("C:\\FS9\\iFly\\737NG\\navdata\\FLTPLAN");
    // EHAM lies below sea level, for the test of the minus sign. ZZZZ, ZZZY and BJCLUE must stay
    // out of these rows, as the failure cases count on their absence.
    SaveRows({{"LXAA", 119205228, 421825193, 111000, "Alpha Regional"},
              {"LXBB", 124214364, 429018268, 453000, "Bravo International"},
              {"EHAM", 112420769, 413309699, -3353, "Schiphol"}});
  }

  // An airport without its row number and key, which SaveRows works out.
  struct Row {
    const char* code;
    int32_t lat, lon, alt;
    const char* name;
  };
  void SaveRows(const std::vector<Row>& rows);

  // Puts the text in the plan's place and converts it, so a test can call this again and again. An
  // error goes through to the caller.
  void Convert(const std::string& plan) {
    fs.AddFile(kPlan, plan);
    // As the programs convert: with the table of the data folder, into the file.
    ConvertPlanWithTable(fs, Sim::FS9, kData, kPlan, kPln);
  }
  std::string Pln() const { return fs.Contents(kPln); }
  // The message of the conversion's error; no PLN may be written then.
  std::string Failure(const std::string& plan) {
    // Only the program's own Error is caught. Anything else, such as a bare bad_alloc, goes on and
    // fails the test.
    try {
      Convert(plan);
    } catch (const Error& e) {
      // For this reason Failure can be used only while there is no PLN: not after a Convert that
      // succeeded, nor with an earlier file in place.
      EXPECT_FALSE(fs.Has(kPln));
      failedKind = e.Kind();
      return e.what();
    }
    // Stands in for a message, so that a conversion that should have failed shows up in the
    // caller's comparison.
    return "no error";
  }
  // Holds the kind of the last failure. A conversion that succeeds does not reset it.
  ErrorKind failedKind = ErrorKind::BadUsage;

  HungryFileSystem fs;
};

// Each row is numbered with the size the table has before it is added: 0, 1, 2.
void ConvertTest::SaveRows(const std::vector<Row>& rows) {
  AirportRows table;
  for (const Row& r : rows)
    table.push_back({static_cast<int32_t>(table.size()), EncodeIcao(r.code), r.lat, r.lon, r.alt, r.name});
  SaveTable(fs, kTable, table);
}

// Also shows that the unnamed waypoint leaves no gap: BRAVO, third in the plan, is waypoint.2.
TEST_F(ConvertTest, PlanWithTwoNamedWaypointsComesOutByteForByte) {
  Convert(PlanHead() + kTwoNamedOneUnnamedWaypoints);
  EXPECT_EQ(Pln(), kTwoWaypointPln);
}

TEST_F(ConvertTest, LineEndsOfThePlanDoNotMatter) {
  std::string plan = PlanHead() + kTwoNamedOneUnnamedWaypoints;
  for (const char* ending : {"\n", "\r"}) {
    std::string other;
    // Drops each CR and puts the ending in place of each LF, so the second round has a plan with
    // CR alone between its lines.
    for (char c : plan)
      if (c != '\r') other += (c == '\n') ? ending : std::string(1, c);
    Convert(other);
    EXPECT_EQ(Pln(), kTwoWaypointPln) << (ending[0] == '\n' ? "LF" : "CR");
  }
}

// Notepad saves a plan with a byte-order mark before the departure code.
TEST_F(ConvertTest, AByteOrderMarkIsNoPartOfThePlan) {
  // If the mark were kept, it would count as part of the departure code, which would then be
  // refused as no airport code.
  Convert("\xEF\xBB\xBF" + PlanHead() + kTwoNamedOneUnnamedWaypoints);
  EXPECT_EQ(Pln(), kTwoWaypointPln);
}

TEST_F(ConvertTest, SixteenLinesGiveOnlyTheAirports) {
  // With no waypoint lines the destination follows the departure directly, as waypoint.1.
  Convert(PlanHead());
  EXPECT_NE(Pln().find("waypoint.0=LXAA, A, N50* 2.00', E8* 34.23', +000364.17,\r\n"
                       "waypoint.1=LXBB, A, N48* 21.23', E11* 47.17', +001486.22,\r\n"),
            std::string::npos);
}

// The altitude is compared as a number but written as text. "018000" counts as 18000 and gets
// route type 3, yet keeps its leading zero; 17999 is the last value to get type 2.
TEST_F(ConvertTest, CruiseAltitudeIsRepeatedAndChoosesTheRouteType) {
  struct {
    const char* cruise;
    const char* routetype;
  } cases[] = {{"17999", "routetype=2"},  {"18000", "routetype=3"}, {"-500", "routetype=2"},
               {"018000", "routetype=3"}, {" 9000", "routetype=2"}, {"+41000", "routetype=3"}};
  for (const auto& c : cases) {
    Convert(PlanHead("LXAA", "LXBB", c.cruise));
    EXPECT_NE(Pln().find(std::string(c.routetype) + "\r\ncruising_altitude=" + c.cruise + "\r\n"), std::string::npos)
        << c.cruise;
  }
}

// The sign stands before the padded zeros. The stored -3353 divided by 304.8 is written as
// -000011.00, just as 111000 becomes +000364.17.
TEST_F(ConvertTest, BelowSeaLevelAirportHasAMinusSign) {
  Convert(PlanHead("EHAM", "LXBB"));
  EXPECT_NE(Pln().find("departure_id=EHAM, N52* 18.48', E4* 45.83', -000011.00\r\n"), std::string::npos) << Pln();
}

TEST_F(ConvertTest, FieldsAreTakenAsWritten) {
  // A code is taken as written too: with a trailing blank it is no airport code, and is
  // refused before any lookup, as every plan format refuses it.
  EXPECT_EQ(Failure(PlanHead("LXAA ", "LXBB")),
            "LXAALXBB.fltplan is not an iFly flight plan: its departure airport code \"LXAA \" is not an airport "
            "code, which is 1 to 8 letters and digits");
  // Failure has to come before this conversion, as it expects no PLN to be there. The blanks
  // around 25C are kept up to the comma.
  std::string plan = PlanHead();
  plan.replace(plan.find("25C,"), 4, " 25C  ,");
  Convert(plan);
  EXPECT_NE(Pln().find("departure_position= 25C  \r\n"), std::string::npos);
}

TEST_F(ConvertTest, LongPlansConvert) {
  std::string plan = PlanHead();
  for (int i = 17; i <= 300; ++i) plan += "DIRECT,3,W" + std::to_string(i) + ",0, 50.000000  10.000000,0,\r\n";
  Convert(plan);
  EXPECT_NE(Pln().find("waypoint.284=W300, I, N50* 0.00', E10* 0.00', +000000.00,\r\n"
                       "waypoint.285=LXBB, A,"),
            std::string::npos);
}

TEST_F(ConvertTest, FailuresWriteNothingAndKeepAnExistingFile) {
  struct {
    std::string plan;
    const char* message;
    ErrorKind kind;
  } cases[] = {
      // Files that are no plan at all: an empty one, another text, a binary file.
      {"", "LXAALXBB.fltplan is not an iFly flight plan: it has 0 lines, a plan has at least 4", ErrorKind::BadInput},
      {"LXAA,\r\n", "LXAALXBB.fltplan is not an iFly flight plan: it has 1 line, a plan has at least 4",
       ErrorKind::BadInput},
      {"LXAA,\r\nLXBB,\r\n25C,\r\n",
       "LXAALXBB.fltplan is not an iFly flight plan: it has 3 lines, a plan has at least 4", ErrorKind::BadInput},
      {std::string("MZ\x90\0\x03\0\0\0\r\n\x04\0\r\n\r\n\r\n", 18),
       "LXAALXBB.fltplan is not an iFly flight plan: it is not a text file", ErrorKind::BadInput},
      {"Dear pilot,\r\nthe weather\r\nis fine\r\ntoday.\r\n",
       "LXAALXBB.fltplan is not an iFly flight plan: its cruise altitude (line 4) is \"today.\", not a number of feet",
       ErrorKind::BadInput},
      {PlanHead("LXAA", "LXBB", "FL280"),
       "LXAALXBB.fltplan is not an iFly flight plan: its cruise altitude (line 4) is \"FL280\", not a number of feet",
       ErrorKind::BadInput},
      {PlanHead("LXAA", "LXBB", "28000 "),
       "LXAALXBB.fltplan is not an iFly flight plan: its cruise altitude (line 4) is \"28000 \", not a number of feet",
       ErrorKind::BadInput},
      {PlanHead("LXAA", "LXBB", ""),
       "LXAALXBB.fltplan is not an iFly flight plan: its cruise altitude (line 4) is \"\", not a number of feet",
       ErrorKind::BadInput},
      {PlanHead() + "x,x,BAD,x, 50.2x1667   9.115000,\r\n", "'50.2x1667' is not a valid floating point value",
       ErrorKind::BadInput},
      {PlanHead() + "x,x,SHORT,x\r\n", "'' is not a valid floating point value", ErrorKind::BadInput},
      {PlanHead("ZZZZ", "LXBB"),
       "The departure airport \"ZZZZ\" is not in the airports' database. Please, rebuild the database or check the "
       "code.",
       ErrorKind::NotFound},
      {PlanHead("LXAA", "ZZZZ"),
       "The destination airport \"ZZZZ\" is not in the airports' database. Please, rebuild the database or check "
       "the code.",
       ErrorKind::NotFound},
      {PlanHead("ZZZY", "ZZZZ"),
       "Neither the departure airport \"ZZZY\" nor the destination airport \"ZZZZ\" is in the airports' database. "
       "Please, rebuild the database or check the codes.",
       ErrorKind::NotFound},
      // Six characters wrap the key round to Schiphol's.
      {PlanHead("BJCLUE", "LXBB"),
       "The departure airport \"BJCLUE\" is not in the airports' database. Please, rebuild the database or check "
       "the code.",
       ErrorKind::NotFound},
      {PlanHead("LXAA", "BJCLUE"),
       "The destination airport \"BJCLUE\" is not in the airports' database. Please, rebuild the database or check "
       "the code.",
       ErrorKind::NotFound},
      {PlanHead() + kTwoNamedOneUnnamedWaypoints + "x,x,POLE,x, 90.000001   9.115000,\r\n",
       "The position of the waypoint \"POLE\" (90.000001, 9.115000) is out of range. Please, check the flight plan.",
       ErrorKind::BadInput},
      {PlanHead() + "x,x,DATELINE,x, 50.000000-180.500000,\r\n",
       "The position of the waypoint \"DATELINE\" (50.000000, -180.500000) is out of range. Please, check the flight "
       "plan.",
       ErrorKind::BadInput},
  };
  for (const auto& c : cases) {
    // Must run before the next line, since it sets failedKind.
    EXPECT_EQ(Failure(c.plan), c.message);
    EXPECT_EQ(failedKind, c.kind) << c.message;
  }

  // Put there only after the loop, because Failure expects no PLN. This part therefore uses
  // EXPECT_THROW.
  fs.AddFile(kPln, "previous plan");
  EXPECT_THROW(Convert(PlanHead("ZZZZ", "LXBB")), Error);
  EXPECT_EQ(Pln(), "previous plan");
}

TEST_F(ConvertTest, AFailedWriteKeepsTheFileThatWasThere) {
  fs.AddFile(kPln, "previous plan");
  fs.AddFile(kPlan, PlanHead() + kTwoNamedOneUnnamedWaypoints);
  // Goes through the steps of a write in turn; the old file has to survive a failure at each of
  // them, the last one included.
  for (WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::Flush, WriteStep::Commit}) {
    fs.FailWrite(kPln, step);
    try {
      ConvertPlanWithTable(fs, Sim::FS9, kData, kPlan, kPln);
      // Does not end the test, so the remaining steps are still tried, and the number tells which
      // one failed to raise an error.
      ADD_FAILURE() << static_cast<int>(step);
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "Cannot create file \"" + std::string(kPln) + "\". There is not enough space on the disk");
    }
    EXPECT_EQ(Pln(), "previous plan");
    EXPECT_EQ(fs.FilePaths().size(), 3u) << static_cast<int>(step);  // table, plan and PLN: no temporary
  }
  // The same path can be written again once the failures are over, so none of them left anything
  // in the way.
  Convert(PlanHead() + kTwoNamedOneUnnamedWaypoints);
  EXPECT_EQ(Pln(), kTwoWaypointPln);
}

TEST_F(ConvertTest, RunningOutOfMemoryNamesTheFile) {
  // Each assignment replaces the whole set: first only the plan cannot be read, then only the
  // table. The message has to name the right one of the two.
  fs.hungry = {kPlan};
  EXPECT_EQ(Failure(PlanHead()), "Out of memory while reading \"" + std::string(kPlan) + "\".");
  fs.hungry = {std::string(kData) + "airpd_fs9.dat"};
  EXPECT_EQ(Failure(PlanHead()), "Out of memory while reading \"" + std::string(kData) + "airpd_fs9.dat\".");
}

TEST_F(ConvertTest, MissingFilesAreReported) {
  EXPECT_THROW(ConvertPlanWithTable(fs, Sim::FS9, kData, "C:\\nowhere.fltplan", kPln), Error);
  // From here the plan is there, so the missing folder is all that is left to fail.
  fs.AddFile(kPlan, PlanHead());
  try {
    ConvertPlanWithTable(fs, Sim::FS9, kData, kPlan, "C:\\missing folder\\x.PLN");
    FAIL();
  } catch (const Error& e) {
    // Looking backwards from position 0 asks whether the message starts with this text. The reason
    // that follows it is left open.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"C:\\missing folder\\x.PLN\". ", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace korvalin
