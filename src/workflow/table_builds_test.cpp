#include "workflow/table_builds.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "workflow/texts.h"

namespace korvalin {
namespace {

std::string MessageOf(const std::exception_ptr& error) {
  // An exception_ptr gives no access to what it holds, so it is thrown again to read its text. It
  // must not be null.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

// What the engine can only name by its facts reaches the pilot with the simulator it
// concerns; any other error keeps its words, and a simulator without a root is no failure.
TEST(BuildTablesTest, ErrorsReachThePilotWithTheirSimulator) {
  const struct {
    const char* name;
    Sim sim;
    Error error;
    // The cases with facts carry the text "plain", so a message that fell back to what() would not
    // match.
    std::string message;
  } cases[] = {
      {"a scenery.cfg without areas", Sim::FSX,
       Error(ErrorKind::BadInput, "plain", {Fault::NoSceneryArea, "C:\\ProgramData\\Microsoft\\FSX\\scenery.cfg", ""}),
       "The scenery.cfg of FSX (C:\\ProgramData\\Microsoft\\FSX\\scenery.cfg) lists no scenery area. Please, check "
       "the file, or restore it from a backup."},
      {"a scenery.cfg without area numbers", Sim::P3D5,
       Error(ErrorKind::BadInput, "plain", {Fault::NoAreaNumber, "C:\\P3D\\scenery.cfg", "[Area.]"}),
       "The scenery.cfg of P3D v5 (C:\\P3D\\scenery.cfg) has no area header with a number, such as [Area.001]; its "
       "last one reads [Area.]. Please, correct the file."},
      {"a root that is gone", Sim::FS9, Error(ErrorKind::NotFound, "plain", {Fault::RootGone, "C:\\FS9\\", ""}),
       "The FS9 folder \"C:\\FS9\\\" does not exist. Please, specify its folder in tab 'Settings' (on the command "
       "line, with --fs9-root)."},
      {"a packages folder that is gone", Sim::MSFS2020,
       Error(ErrorKind::NotFound, "plain", {Fault::RootGone, "D:\\Packages\\", ""}),
       "The MSFS 2020 packages folder \"D:\\Packages\\\" does not exist. Please, specify its folder in tab "
       "'Settings' (on the command line, with --msfs2020-packages)."},
      {"any other error", Sim::FS9, Error(ErrorKind::Io, "Cannot open file \"x\". Access is denied"),
       "Cannot open file \"x\". Access is denied"},
  };
  // Never set, so the run goes through both simulators.
  const std::atomic<bool> never{false};
  for (const auto& c : cases) {
    const TableBuilds builds = BuildTables(
        {Sim::FS9, c.sim},
        [&](Sim sim, size_t part) -> bool {
          // The index is checked before the simulator: in the FS9 cases both entries are FS9, and
          // only the index tells them apart.
          if (part == 1) throw c.error;
          if (sim == Sim::FS9) throw Error(ErrorKind::NotConfigured, "The FS9 folder is not known.");
          return true;
        },
        never);
    EXPECT_EQ(builds.built, 0u) << c.name;
    // ASSERT, not EXPECT: front() below needs an element.
    ASSERT_EQ(builds.errors.size(), 1u) << c.name;
    EXPECT_EQ(MessageOf(builds.errors.front()), c.message) << c.name;
  }
}

}  // namespace
}  // namespace korvalin
