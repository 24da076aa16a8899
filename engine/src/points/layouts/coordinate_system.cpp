/*
 * Checks a coordinate system given as "EPSG:" and a number, and returns the digits alone.
 */
#include <algorithm>
#include <cctype>

#include "kestrova/convert_options.h"

namespace kestrova {

std::optional<std::string> ParseEpsgCode(std::string_view text) {
  constexpr std::string_view kPrefix = "EPSG:";
  // Leaves one to six digits after the prefix.
  if (text.size() <= kPrefix.size() || text.size() > kPrefix.size() + 6) return std::nullopt;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != kPrefix[i]) return std::nullopt;
  }
  const std::string_view digits = text.substr(kPrefix.size());
  // The prefix may be in small letters, so "epsg:25832" gives "25832"; "EPSG:025832" is refused.
  if (digits.front() == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::string(digits);
}

}  // namespace kestrova
