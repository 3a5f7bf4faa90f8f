#pragma once
// For tests: what a call throws, as the user would read it.
#include <exception>
#include <functional>
#include <string>

namespace korvalin {

// The message of the exception `call` throws, or "no error" when it returns.
inline std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace korvalin
