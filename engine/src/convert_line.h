// One GSI line through the converter with a run's options.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kestrova/run_summary.h"
#include "key_positions.h"

namespace kestrova {

// The station height a run carries from line to line: the double that data lines
// subtract, and its whole number of 1/100000 where it is the double nearest one.
struct StationHeight {
  double value = 0.0;
  std::int64_t scaled = 0;
  bool exact = true;

  void Set(double height);
};

// What a run carries from line to line: the station height, and the layout of
// the last line for locating the keys of the next.
struct LineState {
  StationHeight station;
  KeyLocator keys;
};

// Appends the data line of `line` to `out` as CRecordConverter::ProcessLine makes
// it, with the state carried by the caller, the words scaled as `options` says,
// and the line counted in its summary when there is one; returns whether it did.
bool ConvertLine(std::string_view line, LineState& state, const ConvertOptions& options, std::string& out);

}  // namespace kestrova
