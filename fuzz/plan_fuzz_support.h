#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"

namespace korvalin::fuzz {

// What the plan targets convert in: the demo airports' table as every simulator's in
// kDataFolder, an empty output folder and the fuzzer's input as the plan at `planPath`. The
// targets convert through the workflow, as the front ends do.
inline constexpr char kDataFolder[] = "C:\\Data\\";
struct PlanFiles {
  PlanFiles(const std::string& planPath, const uint8_t* data, size_t size);
  PlanFiles(const PlanFiles&) = delete;
  PlanFiles& operator=(const PlanFiles&) = delete;
  PlanFiles(PlanFiles&&) = delete;
  PlanFiles& operator=(PlanFiles&&) = delete;
  ~PlanFiles() = default;

  MemoryFileSystem fs;
};

// Runs one conversion and checks that it wrote `plnPath` exactly when it went through.
template <class Convert>
bool WritesExactlyWhenConverted(const MemoryFileSystem& fs, const char* plnPath, Convert&& convert, const char* what) {
  const bool converted = Accepts(convert);
  Check(converted == fs.Has(plnPath), what);
  return converted;
}

// What every XML plan we write must be, whatever the plan held: a document a real XML
// parser reads (expat, which refuses what XML 1.0 forbids, U+FFFE and bad UTF-8 among it),
// one element a line; `asciiOnly` for MSFS's, which hold nothing beyond ASCII but the
// degree signs of their positions.
void CheckXmlPlan(const std::string& xml, bool asciiOnly);

// What every FS9 plan we write must be, whatever the plan and the table's names held:
// exactly the format's lines in their order, each value the fields its key has (no name
// or code brings a comma or a line of its own), and no control character.
void CheckFs9Plan(const std::string& pln);

}  // namespace korvalin::fuzz
