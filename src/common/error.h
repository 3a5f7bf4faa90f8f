#pragma once
#include <new>
#include <stdexcept>
#include <string>

namespace korvalin {

// The one error type of the program. Its message is what the user sees, word for word.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A build stopped on request; nothing was written.
class Cancelled : public Error {
 public:
  Cancelled() : Error("The build of the airports' database was cancelled.") {}
};

[[noreturn]] void ThrowListIndex(long long index);
[[noreturn]] void ThrowCannotOpen(const std::string& path, const std::string& reason);
[[noreturn]] void ThrowCannotCreate(const std::string& path, const std::string& reason);
[[noreturn]] void ThrowOutOfMemory(const std::string& path);

// Runs `work`; running out of memory inside it becomes our error naming `path`, so the
// user learns which file was too much for the machine instead of a bare "std::bad_alloc".
template <typename Work>
decltype(auto) WhileReading(const std::string& path, Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    ThrowOutOfMemory(path);
  }
}

}  // namespace korvalin
