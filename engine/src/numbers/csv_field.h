// A text field of a comma-separated line, as RFC 4180 writes it: as it is, or in
// double quotes (a quote doubled) where it holds a comma, a quote or a line end.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace kestrova {

// A loop, not find_first_of, which calls memchr for every character of the field.
inline bool NeedsCsvQuotes(std::string_view field) {
  return std::any_of(field.begin(), field.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

inline void AppendCsvField(std::string& out, std::string_view field) {
  if (!NeedsCsvQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace kestrova
