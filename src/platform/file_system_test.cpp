/*
 * Tests the atomic write, the names of temporaries, and the size and folder checks against a
 * MemoryFileSystem. The write tests share a fixture whose file system is new for each test, so the
 * first write into a folder cleans it again in each of them. They plant leftovers or a failure,
 * write through WriteFileAtomic, and then look at the contents and at which temporaries remain.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/error.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

const char kTarget[] = "C:\\data\\airpd_fs9.dat";

// Looks at the stored files themselves, not at a folder listing, so a temporary left in any folder
// is found. For a path without a separator, npos + 1 is 0 and the whole path is the name.
std::vector<std::string> Temporaries(const MemoryFileSystem& fs) {
  std::vector<std::string> found;
  for (const std::string& path : fs.FilePaths())
    if (IsTemporaryName(path.substr(path.find_last_of("\\/") + 1))) found.push_back(path);
  return found;
}

// The prefix takes 10 characters, so a name of ours has exactly 16. The refused names break one
// rule or more: five or seven characters after the prefix, a dot among the six, no leading dot, or
// capitals in the prefix, which is compared with regard to case.
TEST(TemporaryNameTest, OnlyOurPatternCounts) {
  struct Case {
    const char* name;
    bool ours;
  } cases[] = {
      {".korvalin-a1B2c3", true},   {".korvalin-000001", true},  {".korvalin-12345", false},
      {".korvalin-1234567", false}, {".korvalin-12345.", false}, {"korvalin-123456", false},
      {".KORVALIN-123456", false},  {".korvalin.lock", false},   {"EHAMLFPG.PLN", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTemporaryName(c.name), c.ours) << c.name;
}

class AtomicWriteTest : public testing::Test {
 protected:
  void SetUp() override {
    fs.AddFolder("C:\\data");
    fs.AddFile(kTarget, "old");
  }
  MemoryFileSystem fs;
};

TEST_F(AtomicWriteTest, EachFailingStepKeepsTheOldFileAndLeavesNoTemporary) {
  // A planned failure is used up when it strikes, so each round starts with none pending and the
  // write after the loop succeeds.
  for (WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::Flush, WriteStep::Commit}) {
    SCOPED_TRACE(static_cast<int>(step));
    fs.FailWrite(kTarget, step);
    try {
      fs.WriteFileAtomic(kTarget, "new");
      // Reached only when no step threw; without it a write that ignored the planned failure would
      // skip the message check unnoticed.
      ADD_FAILURE() << "the write succeeded";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("Cannot create file \"") + kTarget + "\". There is not enough space on the disk");
    }
    EXPECT_EQ(fs.Contents(kTarget), "old");
    EXPECT_TRUE(Temporaries(fs).empty());
  }
  fs.WriteFileAtomic(kTarget, "new");
  EXPECT_EQ(fs.Contents(kTarget), "new");
}

TEST_F(AtomicWriteTest, AWriteRemovesTemporariesThatKilledRunsLeft) {
  fs.AddFile("C:\\data\\.korvalin-Ab12cd", "half a table");
  fs.AddFile("C:\\data\\.korvalin-zz9999", "");
  // Matches the listing mask but has eleven characters after the prefix, so only the name check
  // keeps it.
  fs.AddFile("C:\\data\\.korvalin-notours.txt", "a pilot's");
  // Has the prefix in the middle of the name, so the mask already leaves it out.
  fs.AddFile("C:\\data\\notes.korvalin-123456", "a pilot's");
  // The right pattern in a folder that is not written to: the clean-up stays within the target's
  // own folder.
  fs.AddFile("C:\\other\\.korvalin-Ab12cd", "another folder's");
  fs.WriteFileAtomic(kTarget, "new");
  EXPECT_FALSE(fs.Has("C:\\data\\.korvalin-Ab12cd"));
  EXPECT_FALSE(fs.Has("C:\\data\\.korvalin-zz9999"));
  EXPECT_TRUE(fs.Has("C:\\data\\.korvalin-notours.txt"));
  EXPECT_TRUE(fs.Has("C:\\data\\notes.korvalin-123456"));
  EXPECT_TRUE(fs.Has("C:\\other\\.korvalin-Ab12cd"));
}

TEST_F(AtomicWriteTest, ATemporaryAnotherWriterHoldsIsKept) {
  // Two runs at once: the second one's clean-up must not take the first one's file.
  std::unique_ptr<TemporaryFile> first = fs.CreateTemporary("C:\\data\\scens_fs9.txt");
  first->Write("list");
  fs.WriteFileAtomic(kTarget, "new");
  // The one left is the first writer's; the temporary of the write above went away with its
  // commit.
  ASSERT_EQ(Temporaries(fs).size(), 1u);
  first->Flush();
  first->Commit();
  // The first writer's bytes survived the clean-up and still reach their target.
  EXPECT_EQ(fs.Contents("C:\\data\\scens_fs9.txt"), "list");
  EXPECT_TRUE(Temporaries(fs).empty());
}

}  // namespace
}  // namespace korvalin

namespace korvalin {
namespace {

// A batch writes many files into one folder: listing it for every file made the batch
// slow down with everything else the folder holds, so a run cleans a folder once.
TEST_F(AtomicWriteTest, AFolderIsCleanedOnlyByTheFirstWriteOfARun) {
  fs.AddFile("C:\\data\\.korvalin-Ab12cd", "left by a killed run");
  fs.WriteFileAtomic(kTarget, "new");
  EXPECT_FALSE(fs.Has("C:\\data\\.korvalin-Ab12cd"));
  // Added between two writes into the same folder: the second write must leave it, as the folder
  // already counts as cleaned.
  fs.AddFile("C:\\data\\.korvalin-Cd34ef", "left meanwhile");
  fs.WriteFileAtomic("C:\\data\\scens_fs9.txt", "list");
  EXPECT_TRUE(fs.Has("C:\\data\\.korvalin-Cd34ef")) << "the folder was listed again";
  fs.AddFolder("C:\\other");
  fs.AddFile("C:\\other\\.korvalin-Ab12cd", "");
  fs.WriteFileAtomic("C:\\other\\x.PLN", "plan");
  EXPECT_FALSE(fs.Has("C:\\other\\.korvalin-Ab12cd")) << "another folder's first write";
}

TEST(ReadFileWithinTest, RefusesAFileLargerThanItsKind) {
  MemoryFileSystem fs;
  // One byte over the limit, 16777217, is refused, while the file of exactly 16777216 bytes below
  // is read whole.
  fs.AddFile("C:\\big.fltplan", std::string(kPlanFileLimit.bytes + 1, 'x'));
  fs.AddFile("C:\\full.fltplan", std::string(kPlanFileLimit.bytes, 'x'));
  try {
    ReadFileWithin(fs, "C:\\big.fltplan", kPlanFileLimit);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"C:\\big.fltplan\". It is larger than 16 MiB, more than any "
              "flight plan holds");
    EXPECT_EQ(e.Kind(), ErrorKind::Damaged);
  }
  EXPECT_EQ(ReadFileWithin(fs, "C:\\full.fltplan", kPlanFileLimit).size(), kPlanFileLimit.bytes);
}

TEST(RequireFolderTest, AFileInThePlaceOfTheFolderFailsOnce) {
  MemoryFileSystem fs;
  fs.AddFolder("C:\\out");
  fs.AddFile("C:\\taken", "a file");
  EXPECT_NO_THROW(RequireFolder(fs, "C:\\out\\", true));
  EXPECT_NO_THROW(RequireFolder(fs, "C:\\missing\\", false));  // a dry run makes nothing
  // The answer is the same for both values, because a file in the folder's place is looked for
  // before mustExist counts.
  for (bool mustExist : {false, true}) {
    try {
      RequireFolder(fs, "C:\\taken\\", mustExist);
      ADD_FAILURE();
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "Cannot write into \"C:\\taken\\\". It is a file, not a folder.");
    }
  }
  EXPECT_THROW(RequireFolder(fs, "C:\\missing\\", true), Error);
}

}  // namespace
}  // namespace korvalin
