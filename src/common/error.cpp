#include "common/error.h"

namespace korvalin {

void ThrowListIndex(long long index) {
  throw Error("List index out of bounds (" + std::to_string(index) + ")");
}

void ThrowCannotOpen(const std::string& path, const std::string& reason) {
  throw Error("Cannot open file \"" + path + "\". " + reason);
}

void ThrowCannotCreate(const std::string& path, const std::string& reason) {
  throw Error("Cannot create file \"" + path + "\". " + reason);
}

void ThrowOutOfMemory(const std::string& path) {
  throw Error("Out of memory while reading \"" + path + "\".");
}

}  // namespace korvalin
