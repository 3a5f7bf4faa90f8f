#include "airportdb/build_db.h"

#include <gtest/gtest.h>

#include <new>
#include <set>

#include "airportdb/library/sort_areas.h"
#include "airportdb/table/airport_table.h"
#include "airportdb/table/fix_lookup.h"
#include "airportdb/table/fix_table.h"
#include "airportdb/table/lookup_route.h"
#include "airportdb/table/table_files.h"
#include "bglwriter/bgl_writer.h"
#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

using bglwriter::MakeAirport;

const char kTable[] = "C:\\data\\airpd_fs9.dat";
const char kList[] = "C:\\data\\scens_fs9.txt";

std::string Area(int n, const std::string& local, int layer, bool active = true) {
  return "[Area." + ZeroPad3(n) + "]\r\nLocal=" + local + "\r\nLayer=" + std::to_string(layer) +
         "\r\nActive=" + (active ? "TRUE" : "FALSE") + "\r\n";
}

std::string AirportBgl(const std::vector<std::string>& names) {
  std::vector<bglwriter::Airport> airports;
  for (const std::string& name : names) airports.push_back(MakeAirport(name.substr(0, 4), 50, 8, 300, name));
  return bglwriter::AirportFile(airports);
}

std::string FsxAirportBgl(const std::vector<std::string>& names) {
  std::vector<bglwriter::Airport> airports;
  for (const std::string& name : names)
    airports.push_back(bglwriter::MakeFsxAirport(name.substr(0, 4), 50, 8, 300, name));
  return bglwriter::AirportFile(airports);
}

// Runs out of memory on opening the files named in `hungry`, as reading a file too big
// for the machine would.
class HungryFileSystem : public MemoryFileSystem {
 public:
  std::set<std::string> hungry;
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override {
    if (hungry.count(path)) throw std::bad_alloc();
    return MemoryFileSystem::OpenForRead(path);
  }
};

class BuildTest : public testing::Test {
 protected:
  void SetUp() override {
    folders.SetRoot(Sim::FS9, "C:\\FS9\\");
    folders.dataFolder = "C:\\data\\";
    fs.AddFolder("C:\\data");
    fs.AddFile("C:\\FS9\\fs9.exe", "");
  }
  void Cfg(const std::string& areas) { fs.AddFile("C:\\FS9\\scenery.cfg", areas); }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const AirportRow& r : LoadTable(fs, kTable)) rows.push_back(std::to_string(r.id) + " " + r.name);
    return rows;
  }
  void Build(const BuildOptions& options = {}) { report = BuildAirportsDB(fs, folders, Sim::FS9, options); }
  // The build must fail and leave the data folder as it was; `failedKind` says how it failed.
  std::string Failure(const BuildOptions& options = {}) {
    fs.AddFile(kTable, "old table");
    fs.AddFile(kList, "old list");
    const int writes = fs.writes;
    try {
      Build(options);
    } catch (const Error& e) {
      EXPECT_EQ(fs.writes, writes);
      EXPECT_EQ(fs.Contents(kTable), "old table");
      EXPECT_EQ(fs.Contents(kList), "old list");
      failedKind = e.Kind();
      return e.what();
    }
    return "no error";
  }

  HungryFileSystem fs;
  SimFolders folders;
  BuildReport report;
  ErrorKind failedKind = ErrorKind::BadUsage;
};

TEST_F(BuildTest, ScansAreasByLayerAndFilesInNtfsOrder) {
  Cfg(Area(1, "Scenery\\World", 1) + Area(2, "D:\\Addon\\EHAM Pro", 50) + Area(3, "Scenery\\Off", 99, false) +
      Area(4, "Scenery\\Eurw", 10));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\zz.bgl", AirportBgl({"EHAM Schiphol default", "EGLL Heathrow"}));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\AA.BGL", AirportBgl({"KJFK Kennedy"}));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\texture.txt", "not scenery");
  fs.AddFile("C:\\FS9\\Scenery\\Eurw\\scenery\\b.bgl", AirportBgl({"LFPG De Gaulle"}));
  fs.AddFile("C:\\FS9\\Scenery\\Eurw\\scenery\\a.Bgl", AirportBgl({"EDDF Frankfurt"}));
  fs.AddFile("C:\\FS9\\Scenery\\Off\\scenery\\x.bgl", AirportBgl({"EHAM inactive"}));
  fs.AddFile("D:\\Addon\\EHAM Pro\\scenery\\ap.bgl", AirportBgl({"EHAM Schiphol add-on"}));

  Build();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0 EHAM Schiphol add-on", "1 EDDF Frankfurt", "2 LFPG De Gaulle",
                                              "3 KJFK Kennedy", "4 EHAM Schiphol default", "5 EGLL Heathrow"}));
  EXPECT_EQ(fs.Contents(kList), "D:\\Addon\\EHAM Pro\r\nScenery\\Eurw\r\nScenery\\World\r\n");
  EXPECT_EQ(report.folders, 3);
  EXPECT_EQ(report.files, 5);
  EXPECT_EQ(report.airports, 6);
  EXPECT_EQ(report.damagedFiles, 0);
  // The area with the highest layer wins the lookup.
  EXPECT_EQ(LookupRoute(fs, kTable, "EHAM", "EDDF").departure->name, "EHAM Schiphol add-on");
}

TEST_F(BuildTest, FoldersOfEveryKind) {
  Cfg(Area(1, "", 5) + Area(2, "Scenery\\Missing", 4) + Area(3, "Scenery\\Deep", 3) + Area(4, "Scenery\\World", 2) +
      Area(5, "Scenery\\World", 1));
  fs.AddFile("C:\\scenery\\root.bgl", AirportBgl({"ROOT drive root"}));
  fs.AddFile("C:\\FS9\\Scenery\\Deep\\scenery\\sub\\x.bgl", AirportBgl({"DEEP never"}));
  fs.AddFolder("C:\\FS9\\Scenery\\Deep\\scenery\\folder.bgl");
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\w.bgl", AirportBgl({"WRLD world"}));
  Build();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0 ROOT drive root", "1 WRLD world", "2 WRLD world"}));
}

// scenery.cfg may name folders anywhere: ".." stays on the simulator's drive, and a share
// or a device is on none of its drives, so its files are not read and the build says so.
TEST_F(BuildTest, FoldersStayOnTheSimulatorsDrives) {
  Cfg(Area(1, "\\\\server\\share\\Addon", 4) + Area(2, "\\\\?\\UNC\\server\\share\\Addon", 3) +
      Area(3, "..\\..\\..\\..\\Addon", 2) + Area(4, "Scenery\\World", 1));
  fs.AddFile("\\\\server\\share\\Addon\\scenery\\a.bgl", AirportBgl({"SHRE share"}));
  fs.AddFile("C:\\Addon\\scenery\\b.bgl", AirportBgl({"ADDN on drive C"}));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\w.bgl", AirportBgl({"WRLD world"}));
  Build();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0 ADDN on drive C", "1 WRLD world"}));
  EXPECT_EQ(report.warnings,
            (std::vector<std::string>{
                "Warning: the value \"Local\" of an active area in C:\\FS9\\scenery.cfg is a network or device path "
                "(\\\\server\\share\\Addon); its airports are not read.",
                "Warning: the value \"Local\" of an active area in C:\\FS9\\scenery.cfg is a network or device path "
                "(\\\\?\\UNC\\server\\share\\Addon); its airports are not read."}));
}

TEST_F(BuildTest, EmptyListGivesAnEmptyTable) {
  Cfg(Area(1, "Scenery\\World", 1, false));
  Build();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(fs.Contents(kList), "");
}

TEST_F(BuildTest, UnknownRootTouchesNothing) {
  folders.roots.erase(Sim::FS9);
  EXPECT_EQ(Failure(), "The FS9 folder is not known.");
  EXPECT_EQ(failedKind, ErrorKind::NotConfigured);
}

TEST_F(BuildTest, DamagedFilesAreCountedAndTheBuildGoesOn) {
  Cfg(Area(1, "Scenery\\World", 1));
  std::string cut = AirportBgl({"AAAA first", "BBBB second"});
  cut.resize(cut.size() - 60);
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\1.bgl", cut);
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\2.bgl", AirportBgl({"CCCC third"}));
  Build();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0 AAAA first", "1 CCCC third"}));
  EXPECT_EQ(report.damagedFiles, 1);
}

TEST_F(BuildTest, ProgressCountsFoldersFilesAndAirports) {
  Cfg(Area(1, "A", 2) + Area(2, "B", 1));
  fs.AddFile("C:\\FS9\\A\\scenery\\1.bgl", AirportBgl({"AAAA", "BBBB"}));
  fs.AddFile("C:\\FS9\\B\\scenery\\1.bgl", AirportBgl({"CCCC"}));
  std::vector<std::string> seen;
  BuildOptions options;
  options.progress = [&](const BuildProgress& p) {
    seen.push_back(std::to_string(p.foldersDone) + "/" + std::to_string(p.foldersTotal) + " " +
                   std::to_string(p.filesRead) + " " + std::to_string(p.airportsFound));
  };
  Build(options);
  EXPECT_EQ(seen, (std::vector<std::string>{"0/2 0 0", "0/2 1 2", "1/2 1 2", "1/2 2 3", "2/2 2 3"}));
}

TEST_F(BuildTest, FailuresLeaveTheDataFolderAsItWas) {
  Cfg(Area(1, "Scenery\\World", 1));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\1.bgl", AirportBgl({"AAAA"}));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\2.bgl", AirportBgl({"BBBB"}));

  std::atomic<bool> cancel{false};
  BuildOptions cancelling;
  cancelling.cancel = &cancel;
  cancelling.progress = [&](const BuildProgress& p) { cancel = p.filesRead == 1; };
  EXPECT_EQ(Failure(cancelling), "The build of the airports' database was cancelled.");
  EXPECT_EQ(failedKind, ErrorKind::Cancelled);

  fs.Lock("C:\\FS9\\Scenery\\World\\scenery\\2.bgl");
  EXPECT_EQ(Failure().rfind("Cannot open file \"C:\\FS9\\Scenery\\World\\scenery\\2.bgl\". ", 0), 0u);
  EXPECT_EQ(failedKind, ErrorKind::Io);

  fs = HungryFileSystem();
  fs.AddFolder("C:\\data");
  fs.AddFolder("C:\\FS9");
  EXPECT_EQ(Failure(), "Cannot open file \"C:\\FS9\\scenery.cfg\". The system cannot find the file specified");
  EXPECT_EQ(failedKind, ErrorKind::NotFound);
}

TEST_F(BuildTest, RunningOutOfMemoryNamesTheFileAndWritesNothing) {
  Cfg(Area(1, "Scenery\\World", 1));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\1.bgl", AirportBgl({"AAAA"}));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\2.bgl", AirportBgl({"BBBB"}));
  fs.hungry = {"C:\\FS9\\Scenery\\World\\scenery\\2.bgl"};
  EXPECT_EQ(Failure(), "Out of memory while reading \"C:\\FS9\\Scenery\\World\\scenery\\2.bgl\".");
}

TEST_F(BuildTest, MissingFsxRootFolderIsNamed) {
  folders.SetRoot(Sim::FSX, "C:\\FSX\\");
  folders.commonDataPath = "C:\\ProgramData\\";
  fs.AddFile("C:\\ProgramData\\Microsoft\\FSX\\scenery.cfg", Area(1, "Scenery\\0000", 1));
  try {
    BuildAirportsDB(fs, folders, Sim::FSX);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "The folder \"C:\\FSX\\\" does not exist.");
    EXPECT_EQ(e.Kind(), ErrorKind::NotFound);
    EXPECT_EQ(e.Facts().fault, Fault::RootGone);
    EXPECT_EQ(e.Facts().file, "C:\\FSX\\");
  }
  EXPECT_FALSE(fs.Has("C:\\data\\airpd_fsx.dat"));
}

// One library built for each simulator: an FS9 build names only the FS9-format records,
// an FSX build names both layouts and finds the damage that only its walk over the
// subrecords meets.
TEST_F(BuildTest, EachSimulatorReadsTheNamesOfItsOwnLayout) {
  folders.SetRoot(Sim::FSX, "C:\\FSX\\");
  folders.commonDataPath = "C:\\ProgramData\\";
  fs.AddFile("C:\\FSX\\fsx.exe", "");
  Cfg(Area(1, "D:\\Library", 1));
  fs.AddFile("C:\\ProgramData\\Microsoft\\FSX\\scenery.cfg", Area(1, "D:\\Library", 1));
  const std::string zurich =
                        "Z\xFC"
                        "rich",
                    geneva = "Gen\xE8ve";
  auto fsx = [](const std::string& code, const std::string& name) {
    auto a = bglwriter::MakeFsxAirport(code, 47, 8, 1400, name);
    a.before = {bglwriter::Filler(bglwriter::kRunway, 40)};
    return a;
  };
  auto damaged = fsx("XXXX", "never");
  damaged.before[0].size = 0;
  fs.AddFile("D:\\Library\\scenery\\fsx.bgl", bglwriter::AirportFile({fsx("LSZH", zurich), fsx("LSGG", geneva)}));
  fs.AddFile("D:\\Library\\scenery\\fs9.bgl", AirportBgl({"LSZB Bern-Belp"}));
  fs.AddFile("D:\\Library\\scenery\\zz.bgl", bglwriter::AirportFile({fsx("EDDM", "M\xFCnchen"), damaged}));
  struct Case {
    Sim sim;
    const char* table;
    std::vector<std::string> rows;
    int damagedFiles;
  };
  const Case cases[] = {
      {Sim::FS9, kTable, {"0 LSZB Bern-Belp", "1 ", "2 ", "3 ", "4 "}, 0},
      {Sim::FSX, "C:\\data\\airpd_fsx.dat", {"0 LSZB Bern-Belp", "1 " + zurich, "2 " + geneva, "3 M\xFCnchen"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sim));
    report = BuildAirportsDB(fs, folders, c.sim);
    std::vector<std::string> rows;
    for (const AirportRow& r : LoadTable(fs, c.table)) rows.push_back(std::to_string(r.id) + " " + r.name);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(report.damagedFiles, c.damagedFiles);
  }
}

// A library of many folders with damaged, foreign and empty files.
void AddManyFiles(MemoryFileSystem& fs, int areas = 12) {
  for (int area = 1; area <= areas; ++area) {
    for (int i = 0; i < 25; ++i) {
      // Names out of NTFS order, so that the scan's order is not the order of adding.
      const std::string path = "C:\\FS9\\A" + std::to_string(area) + "\\scenery\\" + std::to_string(97 - i) + ".bgl";
      std::vector<std::string> names;
      for (int k = 0; k < (area * 7 + i) % 5; ++k)
        names.push_back(std::string(1, static_cast<char>('A' + (i + k) % 26)) + "B" + static_cast<char>('A' + area) +
                        "C field " + std::to_string(area) + "/" + std::to_string(i));
      std::string bytes = AirportBgl(names);
      if (i % 3 == 1 && names.size() >= 2) bytes.resize(bytes.size() - 60);
      if (i % 10 == 7) bytes = "MZ not a BGL";
      fs.AddFile(path, bytes);
    }
  }
}

std::string ManyAreas(int areas = 12) {
  std::string cfg;
  for (int area = 1; area <= areas; ++area)
    cfg += Area(area, "A" + std::to_string(area), area % 4 == 0 ? 50 - area : area);
  return cfg;
}

// Reading ahead on threads must not change a byte of the table, nor the report and the
// progress: the rows keep their scan order and numbers, so the same row of a code wins.
// 1,500 files: more than the build lists ahead, so folders are listed while files are taken.
TEST_F(BuildTest, ReadingAheadOnThreadsGivesTheSameTableAsReadingInOrder) {
  Cfg(ManyAreas(60));
  AddManyFiles(fs, 60);
  struct Result {
    std::string table;
    std::vector<std::string> progress;
    int files, airports, damaged;
  };
  auto build = [&](int threads) {
    BuildOptions options;
    options.readerThreads = threads;
    Result result;
    options.progress = [&](const BuildProgress& p) {
      result.progress.push_back(std::to_string(p.foldersDone) + " " + std::to_string(p.filesRead) + " " +
                                std::to_string(p.airportsFound));
    };
    Build(options);
    result.table = fs.Contents(kTable);
    result.files = report.files;
    result.airports = report.airports;
    result.damaged = report.damagedFiles;
    return result;
  };
  const Result inOrder = build(0);
  ASSERT_GT(inOrder.damaged, 0);
  ASSERT_GT(inOrder.airports, 300);
  for (int threads : {1, 2, 16}) {
    SCOPED_TRACE(threads);
    const Result ahead = build(threads);
    EXPECT_TRUE(ahead.table == inOrder.table);
    EXPECT_EQ(ahead.progress, inOrder.progress);
    EXPECT_EQ(ahead.files, inOrder.files);
    EXPECT_EQ(ahead.airports, inOrder.airports);
    EXPECT_EQ(ahead.damaged, inOrder.damaged);
  }
}

// Files read ahead may fail before the scan reaches them; what the build says is still
// what the scan meets first: a cancel before a later file's error, an earlier file's error
// before a later one's. Nothing is written and no temporary is left either way.
TEST_F(BuildTest, FailuresAheadOfTheScanComeInScanOrder) {
  struct Case {
    const char* what;
    int cancelAfter;  // files read when the cancel comes, or -1
    std::vector<std::string> locked, hungry;
    std::string message;
  };
  // Area 4 has the highest layer (46), so it is read first, from 73.bgl on; area 1 has the
  // lowest and is read last, up to 97.bgl.
  const std::string first = "C:\\FS9\\A4\\scenery\\80.bgl", last = "C:\\FS9\\A1\\scenery\\97.bgl";
  const std::string later = "C:\\FS9\\A4\\scenery\\90.bgl";
  const Case cases[] = {
      {"cancel before a locked file", 3, {later}, {}, "The build of the airports' database was cancelled."},
      {"cancel before running out of memory", 0, {}, {first}, "The build of the airports' database was cancelled."},
      {"the earlier of two failures", -1, {last}, {first}, "Out of memory while reading \"" + first + "\"."},
      {"a locked file near the end", -1, {last}, {}, "Cannot open file \"" + last + "\". "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs = HungryFileSystem();
    SetUp();
    Cfg(ManyAreas());
    AddManyFiles(fs);
    for (const std::string& path : c.locked) fs.Lock(path);
    fs.hungry = std::set<std::string>(c.hungry.begin(), c.hungry.end());
    std::atomic<bool> cancel{false};
    BuildOptions options;
    options.readerThreads = 16;
    options.cancel = &cancel;
    options.progress = [&](const BuildProgress& p) { cancel = c.cancelAfter >= 0 && p.filesRead >= c.cancelAfter; };
    EXPECT_EQ(Failure(options).substr(0, c.message.size()), c.message);
    for (const std::string& path : fs.FilePaths())
      EXPECT_FALSE(IsTemporaryName(path.substr(path.rfind('\\') + 1))) << path;
  }
}

// Prepar3D: an add-on package's airport outranks the default one when its layer is above
// the default area's, and only then; the list says where each folder came from, and the
// report which package could not be read.
TEST_F(BuildTest, APackageAirportOutranksTheDefaultOneByLayer) {
  folders.SetRoot(Sim::P3D5, "C:\\P3D\\");
  folders.commonDataPath = "C:\\ProgramData\\";
  folders.documentsPath = "C:\\Docs\\";
  fs.AddFile("C:\\P3D\\Prepar3D.exe", "");
  const std::string addOns = "C:\\Docs\\Prepar3D v5 Add-ons\\";
  fs.AddFile("C:\\P3D\\Scenery\\World\\scenery\\world.bgl", FsxAirportBgl({"EHAM default", "EDDF Frankfurt"}));
  fs.AddFile(addOns + "EHAM\\scenery\\eham.bgl", FsxAirportBgl({"EHAM add-on"}));
  fs.AddFolder(addOns + "Broken");  // else the fake lists it upper-cased
  fs.AddFile(addOns + "Broken\\add-on.xml", "<SimBase.Document>");
  struct {
    const char* name;
    int worldLayer;
    std::string packageLayer;
    const char* eham;
  } cases[] = {
      {"the package's layer above", 1, "<Layer>10</Layer>", "EHAM add-on"},
      {"no layer: above every layer", 200, "", "EHAM add-on"},
      {"an equal layer: the package, read after scenery.cfg", 7, "<Layer>7</Layer>", "EHAM add-on"},
      {"the package's layer below", 20, "<Layer>5</Layer>", "EHAM default"},
  };
  for (const auto& c : cases) {
    fs.AddFile("C:\\ProgramData\\Lockheed Martin\\Prepar3D v5\\scenery.cfg", Area(1, "Scenery\\World", c.worldLayer));
    fs.AddFile(addOns + "EHAM\\add-on.xml",
               "<SimBase.Document><AddOn.Component><Category>Scenery</Category><Path>.</Path>" + c.packageLayer +
                   "</AddOn.Component></SimBase.Document>");
    report = BuildAirportsDB(fs, folders, Sim::P3D5);
    EXPECT_EQ(LookupRoute(fs, "C:\\data\\airpd_p3d5.dat", "EHAM", "EDDF").departure->name, c.eham) << c.name;
    EXPECT_EQ(report.folders, 2) << c.name;
    ASSERT_EQ(report.warnings.size(), 1u) << c.name;
    EXPECT_NE(report.warnings[0].find(addOns + "Broken\\add-on.xml cannot be read"), std::string::npos);
  }
  EXPECT_EQ(fs.Contents("C:\\data\\scens_p3d5.txt"),
            "C:\\P3D\\Scenery\\World\\scenery\tscenery.cfg [Area.001], layer 20\r\n" + addOns +
                "EHAM\\scenery\tdiscovery folder C:\\Docs\\Prepar3D v5 Add-ons, component 1, layer 5\r\n" + addOns +
                "Broken\tdiscovery folder C:\\Docs\\Prepar3D v5 Add-ons\tnot read: " + addOns +
                "Broken\\add-on.xml cannot be read: the XML is damaged: Start-end tags mismatch at offset 17\r\n");
}

// The fixes come from the same files as the airports, in the same pass: a higher area's fix
// replaces a lower one's of the same ident, region and kind, and only that one.
TEST_F(BuildTest, FixesComeFromTheSameScanAndAHigherAreaReplacesALowerOnesFix) {
  namespace bw = bglwriter;
  folders.SetRoot(Sim::FSX, "C:\\FSX\\");
  folders.commonDataPath = "C:\\ProgramData\\";
  fs.AddFile("C:\\FSX\\fsx.exe", "");
  fs.AddFile("C:\\ProgramData\\Microsoft\\FSX\\scenery.cfg", Area(1, "Scenery\\0501", 1) + Area(2, "D:\\Update", 2));
  const std::string stock = "C:\\FSX\\Scenery\\0501\\scenery\\";
  bw::File nav;
  nav.sections.push_back({bw::kVorSection, {{{}, -1, 0, {bw::VorRecord("CIV", "EB", 50.5, 4.4, "CHIEVRES")}}}, -1});
  nav.sections.push_back({bw::kNdbSection, {{{}, -1, 0, {bw::NdbRecord("CIV", "EB", 50.6, 4.3, "")}}}, -1});
  nav.sections.push_back(
      {bw::kWaypointSection,
       {{{}, -1, 0, {bw::WaypointRecord("RIVER", "EB", 50, 4), bw::WaypointRecord("RIVER", "K1", 40, -90)}}},
       -1});
  fs.AddFile(stock + "NVX0501.bgl", bw::Write(nav));
  auto ebbr = bw::MakeFsxAirport("EBBR", 50.9, 4.48, 184, "BRUSSELS");
  ebbr.after.push_back(bw::TerminalWaypoint("RIVER", "EB", "EBBR", 50.8, 4.5));
  fs.AddFile(stock + "APX0501.bgl", bw::AirportFile({ebbr}));
  // The update moves the VOR; its NDB of the same ident stays the stock one.
  fs.AddFile("D:\\Update\\scenery\\NVX0501.bgl",
             bw::NavFile(bw::kVorSection, {bw::VorRecord("CIV", "EB", 50.55, 4.45, "CHIEVRES")}));

  std::vector<BuildProgress> progress;
  BuildOptions options;
  options.progress = [&](const BuildProgress& p) { progress.push_back(p); };
  report = BuildAirportsDB(fs, folders, Sim::FSX, options);
  EXPECT_TRUE(report.fixTable);
  EXPECT_EQ(report.fixes, 5);
  EXPECT_EQ(report.airports, 1);
  EXPECT_EQ(progress.back().fixesFound, 6);
  const std::optional<FixRows> found = LookupFixes(fs, "C:\\data\\fixes_fsx.dat", {"CIV", "RIVER"});
  ASSERT_TRUE(found);
  std::vector<std::string> rows;
  for (const FixRow& r : *found)
    rows.push_back(std::to_string(static_cast<int>(r.kind)) + " " + r.ident + " " + r.region + " " + r.airport + " " +
                   std::to_string(r.lat == static_cast<int32_t>(bw::LatWord(50.55))) + " " + r.source);
  const std::vector<std::string> expected = {
      "0 CIV EB  1 D:\\Update\\scenery", "1 CIV EB  0 " + stock.substr(0, stock.size() - 1),
      "2 RIVER EB  0 " + stock.substr(0, stock.size() - 1), "2 RIVER K1  0 " + stock.substr(0, stock.size() - 1),
      "2 RIVER EB EBBR 0 " + stock.substr(0, stock.size() - 1)};
  EXPECT_EQ(rows, expected);
  // FS9 has no fix table; its build reads no navigation record.
  Cfg(Area(1, "Scenery\\World", 1));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\nav.bgl", bw::Write(nav));
  Build();
  EXPECT_FALSE(report.fixTable);
  EXPECT_FALSE(LookupFixes(fs, "C:\\data\\fixes_fs9.dat", {"CIV"}));
}

// The list goes first: a failed list write leaves both files as they were, a failed table
// write the old table beside the new list (the state a scenery list alone makes), and never
// a table beside an older list that does not explain its airports.
TEST_F(BuildTest, ATableIsNeverNewerThanItsList) {
  Cfg(Area(1, "Scenery\\World", 1));
  fs.AddFile(kTable, "old table");
  fs.AddFile(kList, "old list");
  fs.FailWrite(kList, WriteStep::Commit);
  EXPECT_THROW(Build(), Error);
  EXPECT_EQ(fs.Contents(kTable), "old table");
  EXPECT_EQ(fs.Contents(kList), "old list");
  fs.FailWrite(kTable, WriteStep::Commit);
  EXPECT_THROW(Build(), Error);
  EXPECT_EQ(fs.Contents(kTable), "old table");
  EXPECT_EQ(fs.Contents(kList), "Scenery\\World\r\n");
}

// Two builds of one simulator never interleave: one started while another runs (from a
// second window or command line) is refused and writes nothing, and the first goes on.
TEST_F(BuildTest, ASecondBuildOfOneSimulatorIsRefusedWhileOneRuns) {
  Cfg(Area(1, "Scenery\\World", 1));
  fs.AddFile("C:\\FS9\\Scenery\\World\\scenery\\1.bgl", AirportBgl({"AAAA"}));
  std::string second;
  BuildOptions options;
  options.progress = [&](const BuildProgress& progress) {
    if (progress.filesRead != 1) return;
    try {
      BuildAirportsDB(fs, folders, Sim::FS9);
    } catch (const Error& e) {
      second = e.what();
    }
  };
  Build(options);
  EXPECT_EQ(second, "Another build of the FS9 airport table is running; try again when it has ended.");
  EXPECT_EQ(Rows(), std::vector<std::string>{"0 AAAA"});
  EXPECT_EQ(fs.writes, 2);

  const std::unique_ptr<FileLock> running = LockTableFiles(fs, folders.dataFolder, Sim::FS9);
  EXPECT_EQ(Failure(), "Another build of the FS9 airport table is running; try again when it has ended.");
  EXPECT_EQ(failedKind, ErrorKind::Io);
}

}  // namespace
}  // namespace korvalin
