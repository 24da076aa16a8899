// Finding every key of a line in one pass.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrova {

// The first word-start position of each key the converter uses, or npos.
// Agrees with FindKey(line, key) for each of these keys.
struct KeyPositions {
  static constexpr std::size_t npos = std::string_view::npos;
  std::size_t point = npos;               // "*11"
  std::size_t horizontalAngle = npos;     // "21."
  std::size_t verticalAngle = npos;       // "22."
  std::size_t slopeDistance = npos;       // "31."
  std::size_t horizontalDistance = npos;  // "32."
  std::size_t pointElevation = npos;      // "83."
  std::size_t stationEasting = npos;      // "84."
  std::size_t stationElevation = npos;    // "86."
};

// Looks at the start of the line and behind every white-space byte (codes 9-13
// and 32), where a word can start.
KeyPositions LocateKeys(std::string_view line);

}  // namespace kestrova
