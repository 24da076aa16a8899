// Known points a user gives: their ids and exact coordinates in the run's length
// unit, read from `id,E,N[,H]` rows or from GSI coordinate lines
// (ParseControlList in kestrova/convert_options.h). Nothing here throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "exact_number.h"
#include "station_tracker.h"

namespace kestrova {

struct ControlList {
  std::unordered_map<std::string, Station> points;  // each with easting and northing

  const Station* Find(std::string_view id) const {
    const auto found = points.find(std::string(id));
    return found == points.end() ? nullptr : &found->second;
  }
};

}  // namespace kestrova
