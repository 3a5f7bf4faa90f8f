#pragma once
#include <vector>

#include "common/text_lines.h"
#include "conversion/far_airports.h"
#include "conversion/fix_match.h"

namespace korvalin {

// What a conversion tells the pilot beside its PLN.
struct ConversionReport {
  FixReport fixes;
  std::vector<FarAirport> farAirports;
};

// A PLN's lines, written by the caller or, in a dry run, not, and the conversion's report.
struct ConvertedPlan {
  Lines lines;
  ConversionReport report;
};

}  // namespace korvalin
