#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "airportdb/bgl/bgl_reader.h"
#include "airportdb/table/airport_table.h"
#include "common/simulator.h"

namespace korvalin {

class FileSystem;

// One BGL file as ReadBglFile left it: its rows numbered from 0, or the error it threw.
struct BglFileRows {
  AirportRows rows;
  NavRecords nav;  // read when the format says so
  BglResult result = BglResult::Read;
  std::exception_ptr error;
};

// Reads BGL files ahead of the scan on threads of their own. A cold disk answers several
// requests at once far faster than one after another, and the scan's own order (which
// numbers the rows and decides which row of a code wins) would give it one at a time.
// Each thread reads with a file system of its own, since one instance belongs to one
// thread; when the file system has none to give, or `threads` is 0, Take reads each file
// itself when the scan reaches it, as a build without threads would.
//
// Memory stays bounded: the threads read at most `ahead` files past the one the scan takes.
// The destructor stops the threads and joins them on every path out of the scan, an
// exception included; each then finishes at most the file it is reading.
class BglPrefetch {
 public:
  BglPrefetch(FileSystem& fs, const BglFormat& format, int threads, size_t ahead);
  ~BglPrefetch();
  BglPrefetch(const BglPrefetch&) = delete;
  BglPrefetch& operator=(const BglPrefetch&) = delete;

  // Queues files to read, after those queued before. Without `airportRows`, a file gives
  // its fixes only (see ReadBglFile).
  void Add(const std::vector<std::string>& paths, bool airportRows = true);
  // The next queued file's rows, waiting for its read when a thread has it in hand.
  BglFileRows TakeNext();
  // Files queued and not yet taken.
  size_t Waiting();

 private:
  struct Queued {
    std::string path;
    bool airportRows = true;
  };
  struct Slot {
    BglFileRows file;
    bool done = false;
  };
  void Work(std::unique_ptr<FileSystem> fs);
  // Files a thread takes on at once.
  static constexpr size_t kBatch = 8;
  // True when a thread may start on the file at `next_`.
  bool MayStart() const { return next_ < taken_ + paths_.size() && next_ - taken_ < ahead_; }

  FileSystem& fs_;
  const BglFormat format_;
  const size_t ahead_;
  std::mutex mutex_;
  std::condition_variable work_;   // a file to read, or the stop
  std::condition_variable ready_;  // the file the scan waits for is read
  std::deque<Queued> paths_;       // the files from the one at `taken_` on
  std::vector<Slot> slots_;        // the file at index i is in slots_[i % ahead_]
  size_t next_ = 0;                // the first file nobody has started on
  size_t taken_ = 0;               // the files the scan has taken
  int idle_ = 0;                   // threads waiting for work
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

// Reads one file as the scan would, catching what it throws.
BglFileRows ReadBglRows(FileSystem& fs, const std::string& path, const BglFormat& format, bool airportRows = true);

}  // namespace korvalin
