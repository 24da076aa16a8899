// The plain, obviously right reading of a line, kept as the reference for the fast
// path of CRecordConverter: each key searched on its own, each number read through
// the general decimal grammar, each value formatted through AppendFixed4.
#pragma once

#include <string>
#include <string_view>

#include "kestrova/run_summary.h"

namespace kestrova {

// Does what CRecordConverter::AppendDataLine does (without the summary).
bool ReferenceAppendDataLine(std::string_view line, double& stationHeight, std::string& out,
                             WordScaling scaling = WordScaling::Fixed);

}  // namespace kestrova
