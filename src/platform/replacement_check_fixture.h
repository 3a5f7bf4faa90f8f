#pragma once
// The one rule a file system's replacement check keeps, run against each real file system:
// the check fails with the very message the write gives, and passes where the write
// succeeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error.h"
#include "platform/file_system.h"

namespace korvalin {

struct ReplacementCase {
  const char* what;
  std::string target;
  bool fails;
};

inline void ExpectCheckSaysWhatTheWriteDoes(FileSystem& fs, const std::vector<ReplacementCase>& cases) {
  for (const ReplacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string checked, written;
    try {
      fs.CheckReplaceable(c.target);
    } catch (const Error& e) {
      checked = e.what();
    }
    try {
      fs.WriteFileAtomic(c.target, "new");
    } catch (const Error& e) {
      written = e.what();
    }
    EXPECT_EQ(checked, written);
    EXPECT_EQ(!written.empty(), c.fails) << written;
  }
}

}  // namespace korvalin
