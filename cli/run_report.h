// The words kestrova-convert uses for what a run found.
#pragma once

#include <string>
#include <vector>

#include "kestrova/run_summary.h"

namespace kestrova::cli {

// One finding in plain words: which word, which unit, by what factor, how many lines.
std::string DescribeFinding(const Finding& finding, Conversion conversion);

// The summary on one line.
std::string DescribeSummary(const RunSummary& summary);

}  // namespace kestrova::cli
