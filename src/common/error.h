#pragma once
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace korvalin {

// What went wrong, for a caller to decide on without reading the message: the command
// line's exit code, the window's status line or message box.
enum class ErrorKind {
  NotFound,       // a file, folder or airport that is not there
  Damaged,        // a file or value that is there but not what it must be (a table, a registry value)
  Cancelled,      // the user stopped it; nothing was written
  Io,             // reading or writing failed, or memory ran out
  BadInput,       // the content of a plan or scenery.cfg that cannot be used
  NotConfigured,  // the simulator folder the operation needs is not known
  BadUsage,       // a command line that was not understood
};

// A failure whose full words need what only a higher layer knows: which simulator it
// concerns, and where the pilot names that simulator's folder. The engine throws the facts
// with a plain message; the workflow says them again in the pilot's terms.
enum class Fault {
  None,           // the message says it all
  NoSceneryArea,  // `file`: a scenery.cfg without any "[Area." header
  NoAreaNumber,   // `file`: a scenery.cfg none of whose area headers holds a number; `detail`: its last one
  RootGone,       // `file`: the simulator's root folder, which does not exist
};
struct ErrorFacts {
  Fault fault = Fault::None;
  std::string file;
  std::string detail;
};

// The one error type of the program. Its message is what the user sees, word for word.
class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message, ErrorFacts facts = {})
      : std::runtime_error(message), kind_(kind), facts_(std::move(facts)) {}
  ErrorKind Kind() const { return kind_; }
  const ErrorFacts& Facts() const { return facts_; }

 private:
  ErrorKind kind_;
  ErrorFacts facts_;
};
[[noreturn]] void ThrowCannotOpen(const std::string& path, const std::string& reason, ErrorKind kind);
[[noreturn]] void ThrowCannotCreate(const std::string& path, const std::string& reason);
[[noreturn]] void ThrowOutOfMemory(const std::string& path);
[[noreturn]] void ThrowCancelled();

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
