// Builds GSI lines from their words, each followed by one blank as in a real block.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace kestrova::test {

inline std::string Words(std::initializer_list<std::string_view> words) {
  std::string line;
  for (std::string_view word : words) {
    line += word;
    line += ' ';
  }
  return line;
}

// A GSI-16 word of a number: its key ("21.322") and its sixteen digits, with sign.
inline std::string NumberWord(const char* key, std::int64_t value) {
  char text[40];
  std::snprintf(text, sizeof text, "%s%c%016" PRId64 " ", key, value < 0 ? '-' : '+', value < 0 ? -value : value);
  return text;
}

// A data line of the points conversion's csv layout: its id and the first three
// coordinates as text.
struct PointRow {
  std::string id, easting, northing, height;
};
inline PointRow PointRowOf(const std::string& line) {
  PointRow row;
  std::istringstream fields(line);
  std::getline(fields, row.id, ',');
  std::getline(fields, row.easting, ',');
  std::getline(fields, row.northing, ',');
  std::getline(fields, row.height, ',');
  return row;
}

}  // namespace kestrova::test
