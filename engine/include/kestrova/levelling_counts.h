// What the levelling conversion counts of a file, and its lines.
// Plain values: nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrova {

// One levelling line, as its finding tells it.
struct LevellingLine {
  int method = 0;  // 1 BF, 2 BFFB, 3 aBF, 4 aBFFB
  std::uint64_t setUps = 0;
  std::string startPoint, endPoint;
  std::string startHeight, endHeight;  // m, 5 decimals; empty when unknown
  std::string length, balance;         // m, 3 decimals: back plus fore distances, back minus fore
};

// The method's name: "BF", "BFFB", "aBF", "aBFFB", or "?" for another number.
const char* LevellingMethodName(int method) noexcept;

// What the levelling conversion counts.
struct LevellingCounts {
  // The first lines, each told; a file of more lines tells how many more there were,
  // so that the summary does not grow with the input.
  static constexpr std::size_t kLinesTold = 100;
  std::vector<LevellingLine> lines;
  std::uint64_t linesNotTold = 0;
  std::uint64_t heightMismatches = 0;  // result lines whose 83 is more than 0.00001 m off the computed height
  std::string firstMismatch;           // the first of them: "point: recorded / computed" height
  std::uint64_t readingsOutside = 0;   // readings before any line, or of a set-up without back and fore sight
  std::uint64_t linesWithoutStart = 0;
  std::uint64_t cutShort = 0;  // BFFB set-ups without their second pair, reduced from the first
};

}  // namespace kestrova
