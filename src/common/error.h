#pragma once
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

}  // namespace korvalin
