#include "airportdb/bgl/bgl_prefetch.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "common/error.h"
#include "platform/file_system.h"

namespace korvalin {

BglFileRows ReadBglRows(FileSystem& fs, const std::string& path, const BglFormat& format, bool airportRows) {
  BglFileRows file;
  try {
    int32_t counter = 0;
    file.result = WhileReading(path, [&] {
      return ReadBglFile(fs, file.rows, path, counter, format, format.fixes ? &file.nav : nullptr, airportRows);
    });
  } catch (...) {
    file.rows.clear();
    file.nav = {};
    file.error = std::current_exception();
  }
  return file;
}

BglPrefetch::BglPrefetch(FileSystem& fs, const BglFormat& format, int threads, size_t ahead)
    : fs_(fs), format_(format), ahead_(std::max<size_t>(ahead, 1)), slots_(ahead_) {
  if (threads <= 0) return;
  // Reserved first, so that adding a started thread cannot throw and leave it unjoined.
  threads_.reserve(static_cast<size_t>(threads));
  for (int i = 0; i < threads; ++i) {
    std::unique_ptr<FileSystem> own = fs.ReaderForAnotherThread();
    if (!own) break;
    try {
      threads_.emplace_back(&BglPrefetch::Work, this, std::move(own));
    } catch (const std::system_error&) {
      break;  // fewer threads read ahead; TakeNext reads what none of them has started
    }
  }
}

BglPrefetch::~BglPrefetch() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void BglPrefetch::Add(const std::vector<std::string>& paths, bool airportRows) {
  if (paths.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& path : paths) paths_.push_back({path, airportRows});
  if (idle_ > 0) work_.notify_all();
}

BglFileRows BglPrefetch::TakeNext() {
  std::unique_lock<std::mutex> lock(mutex_);
  const size_t index = taken_;
  if (paths_.empty()) throw std::logic_error("BglPrefetch: no file queued");
  if (next_ == index) {
    // No thread has started on it: reading it here is quicker than waking one.
    const Queued file = std::move(paths_.front());
    paths_.pop_front();
    ++next_;
    ++taken_;
    lock.unlock();
    return ReadBglRows(fs_, file.path, format_, file.airportRows);
  }
  Slot& slot = slots_[index % ahead_];
  ready_.wait(lock, [&] { return slot.done; });
  BglFileRows file = std::move(slot.file);
  slot = Slot();
  // Only now may a thread reuse the slot.
  paths_.pop_front();
  ++taken_;
  // Waking the threads only once half of the files ahead are taken lets each of them read
  // a run of files, instead of one per wake-up when the cache is warm and reading is quick.
  if (idle_ > 0 && next_ < taken_ + paths_.size() && next_ - taken_ <= ahead_ / 2) work_.notify_all();
  return file;
}

size_t BglPrefetch::Waiting() {
  std::lock_guard<std::mutex> lock(mutex_);
  return paths_.size();
}

void BglPrefetch::Work(std::unique_ptr<FileSystem> fs) {
  std::vector<Queued> batch;
  std::vector<BglFileRows> read;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (!stop_ && !MayStart()) {
      ++idle_;
      work_.wait(lock, [&] { return stop_ || MayStart(); });
      --idle_;
    }
    if (stop_) return;
    // A run of files at a time: with a warm cache a file takes microseconds, and taking
    // the lock for each would cost more than the reading.
    const size_t first = next_;
    const size_t end = std::min({taken_ + paths_.size(), taken_ + ahead_, first + kBatch});
    next_ = end;
    batch.assign(paths_.begin() + static_cast<std::ptrdiff_t>(first - taken_),
                 paths_.begin() + static_cast<std::ptrdiff_t>(end - taken_));
    lock.unlock();
    read.clear();
    for (const Queued& file : batch) read.push_back(ReadBglRows(*fs, file.path, format_, file.airportRows));
    lock.lock();
    for (size_t i = 0; i < read.size(); ++i) {
      Slot& slot = slots_[(first + i) % ahead_];
      slot.file = std::move(read[i]);
      slot.done = true;
    }
    if (first <= taken_ && taken_ < end) ready_.notify_one();
  }
}

}  // namespace korvalin
