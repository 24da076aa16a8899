// One GSI line through the converter with a run's options.
#pragma once

#include <string>
#include <string_view>

#include "kestrova/run_summary.h"

namespace kestrova {

// CRecordConverter::AppendDataLine with the station height passed in, the words
// scaled as `options` says, and the line counted in its summary when there is one.
bool ConvertLine(std::string_view line, double& stationHeight, const ConvertOptions& options, std::string& out);

}  // namespace kestrova
