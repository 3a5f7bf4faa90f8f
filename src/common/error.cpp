/*
 * Words the program's common failures in one place, so that each reads the same wherever it is
 * thrown.
 */
#include "common/error.h"

namespace korvalin {

void ThrowCannotOpen(const std::string& path, const std::string& reason, ErrorKind kind) {
  throw Error(kind, "Cannot open file \"" + path + "\". " + reason);
}

void ThrowCannotCreate(const std::string& path, const std::string& reason) {
  throw Error(ErrorKind::Io, "Cannot create file \"" + path + "\". " + reason);
}

// WhileReading calls this after `work` has unwound, which matters because building the message
// allocates again.
void ThrowOutOfMemory(const std::string& path) {
  throw Error(ErrorKind::Io, "Out of memory while reading \"" + path + "\".");
}

void ThrowCancelled() { throw Error(ErrorKind::Cancelled, "The build of the airports' database was cancelled."); }

}  // namespace korvalin
