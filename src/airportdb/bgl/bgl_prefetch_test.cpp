#include "airportdb/bgl/bgl_prefetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "bglwriter/bgl_writer.h"
#include "platform/memory_file_system.h"

namespace korvalin {
namespace {

// Counts the files opened, from any thread.
class CountingFileSystem : public MemoryFileSystem {
 public:
  std::atomic<int> opened{0};
  std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override {
    ++opened;
    return MemoryFileSystem::OpenForRead(path);
  }
};

// A file's rows, its result and its error as one text, to compare two reads of it.
std::string Describe(const BglFileRows& file) {
  std::string text = std::to_string(static_cast<int>(file.result));
  if (file.error) {
    try {
      std::rethrow_exception(file.error);
    } catch (const std::exception& e) {
      text += std::string(" error: ") + e.what();
    }
  }
  for (const AirportRow& r : file.rows)
    text += " | " + std::to_string(r.id) + " " + std::to_string(r.icaoKey) + " " + std::to_string(r.lat) + " " +
            std::to_string(r.lon) + " " + std::to_string(r.alt) + " " + r.name;
  return text;
}

// Files of every outcome, in three folders: airports in runs of different lengths, files
// cut inside their records, files that are not BGL at all, and files that cannot be opened.
std::vector<std::vector<std::string>> MakeLibrary(MemoryFileSystem& fs) {
  std::vector<std::vector<std::string>> folders(3);
  for (int i = 0; i < 150; ++i) {
    const std::string path = "C:\\Lib" + std::to_string(i % 3) + "\\f" + std::to_string(i) + ".bgl";
    std::vector<bglwriter::Airport> airports;
    for (int k = 0; k < i % 7; ++k) {
      const std::string code = std::string(1, static_cast<char>('A' + i % 26)) + static_cast<char>('A' + k) + "XX";
      airports.push_back(bglwriter::MakeAirport(code, i % 80, k, 100 * i, code + " field " + std::to_string(i)));
    }
    std::string bytes = bglwriter::AirportFile(airports);
    if (i % 11 == 5 && airports.size() >= 2) bytes.resize(bytes.size() - 60);
    if (i % 13 == 6) bytes = "not a scenery file";
    fs.AddFile(path, bytes);
    if (i % 17 == 8) fs.Lock(path);
    folders[static_cast<size_t>(i % 3)].push_back(path);
  }
  return folders;
}

// However many threads read ahead and however far, the scan takes every file in its
// order exactly as a read on its own thread gives it: rows, result and error alike.
TEST(BglPrefetchTest, TakesEveryFileInOrderAsAReadOnTheScanThreadGivesIt) {
  MemoryFileSystem fs;
  const auto folders = MakeLibrary(fs);
  std::vector<std::string> expected;
  for (const auto& folder : folders)
    for (const std::string& path : folder) expected.push_back(Describe(ReadBglRows(fs, path, BglFormatOf(Sim::FS9))));
  auto count = [&](const std::string& start) {
    return std::count_if(expected.begin(), expected.end(),
                         [&](const std::string& e) { return e.rfind(start, 0) == 0; });
  };
  ASSERT_GT(count(std::to_string(static_cast<int>(BglResult::Damaged)) + " |"), 0);
  ASSERT_GT(count(std::to_string(static_cast<int>(BglResult::Skipped))), 0);
  ASSERT_GT(count(std::to_string(static_cast<int>(BglResult::Read)) + " error"), 0);

  struct Case {
    int threads;
    size_t ahead;
  };
  for (const Case c : {Case{0, 8}, Case{1, 1}, Case{3, 2}, Case{4, 7}, Case{16, 128}}) {
    SCOPED_TRACE(std::to_string(c.threads) + " threads, " + std::to_string(c.ahead) + " ahead");
    BglPrefetch prefetch(fs, BglFormatOf(Sim::FS9), c.threads, c.ahead);
    std::vector<std::string> taken;
    for (const auto& folder : folders) prefetch.Add(folder);
    for (size_t i = 0; i < expected.size(); ++i) taken.push_back(Describe(prefetch.TakeNext()));
    EXPECT_EQ(taken, expected);
  }
}

// Files queued while earlier ones are being taken join the end of the queue.
TEST(BglPrefetchTest, FilesAddedWhileTakingComeAfterTheOthers) {
  MemoryFileSystem fs;
  const auto folders = MakeLibrary(fs);
  BglPrefetch prefetch(fs, BglFormatOf(Sim::FS9), 4, 16);
  prefetch.Add(folders[0]);
  for (size_t i = 0; i < 10; ++i)
    EXPECT_EQ(Describe(prefetch.TakeNext()), Describe(ReadBglRows(fs, folders[0][i], BglFormatOf(Sim::FS9))));
  prefetch.Add(folders[1]);
  for (size_t i = 10; i < folders[0].size(); ++i) prefetch.TakeNext();
  for (const std::string& path : folders[1])
    EXPECT_EQ(Describe(prefetch.TakeNext()), Describe(ReadBglRows(fs, path, BglFormatOf(Sim::FS9))));
}

// A scan that stops early (cancelled, or failed on a file) stops the threads with it: they
// never run further ahead than allowed, and the destructor waits for them.
TEST(BglPrefetchTest, StoppingEarlyReadsNoFurtherThanAhead) {
  CountingFileSystem fs;
  std::vector<std::string> paths;
  for (int i = 0; i < 400; ++i) {
    paths.push_back("C:\\Lib\\" + std::to_string(i) + ".bgl");
    fs.AddFile(paths.back(), bglwriter::AirportFile({bglwriter::MakeAirport("EHAM", 52, 4, 0, "Schiphol")}));
  }
  for (size_t ahead : {1, 5, 32}) {
    SCOPED_TRACE(ahead);
    fs.opened = 0;
    {
      BglPrefetch prefetch(fs, BglFormatOf(Sim::FS9), 8, ahead);
      prefetch.Add(paths);
      for (int i = 0; i < 3; ++i) prefetch.TakeNext();
    }
    EXPECT_LE(fs.opened.load(), static_cast<int>(3 + ahead));
    EXPECT_GE(fs.opened.load(), 3);
  }
}

// A file system that gives no reader for other threads is read on the scan's thread only.
TEST(BglPrefetchTest, WithoutAReaderForOtherThreadsTheScanReadsEachFile) {
  struct OneThreadFileSystem : MemoryFileSystem {
    std::thread::id owner = std::this_thread::get_id();
    std::atomic<int> strays{0};
    std::unique_ptr<FileSystem> ReaderForAnotherThread() override { return nullptr; }
    std::unique_ptr<RandomAccessFile> OpenForRead(const std::string& path) override {
      if (std::this_thread::get_id() != owner) ++strays;
      return MemoryFileSystem::OpenForRead(path);
    }
  } fs;
  const auto folders = MakeLibrary(fs);
  BglPrefetch prefetch(fs, BglFormatOf(Sim::FS9), 16, 64);
  prefetch.Add(folders[2]);
  for (const std::string& path : folders[2])
    EXPECT_EQ(Describe(prefetch.TakeNext()), Describe(ReadBglRows(fs, path, BglFormatOf(Sim::FS9))));
  EXPECT_EQ(fs.strays.load(), 0);
}

}  // namespace
}  // namespace korvalin
