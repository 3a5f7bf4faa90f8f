#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "common/error.h"

namespace korvalin::fuzz {

// Prints what went wrong and aborts, which libFuzzer reports as a crash with its input.
[[noreturn]] void Fail(const std::string& what);

inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// Runs one step of the engine on the fuzzer's input: true when it went through, false
// when it refused the input with our Error, as it must. Any other exception is a fault:
// its message would reach the user as a library's words instead of ours.
template <class Step>
bool Accepts(Step&& step) {
  try {
    step();
    return true;
  } catch (const Error&) {
    return false;
  } catch (const std::exception& e) {
    Fail(std::string("an exception that is not the program's Error: ") + e.what());
  }
}

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Checks that the readers' JSON scan accepts `bytes` exactly where nlohmann_json would.
void CheckJsonScanAgrees(const std::string& bytes);

// The airport table file of the demo installation's airports: small and valid.
std::string DemoTableBytes();

}  // namespace korvalin::fuzz
