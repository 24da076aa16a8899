#include "word_digits.h"

namespace kestrova {

bool ReadDigits(std::string_view data, std::int64_t& value) {
  if (data.size() == 16) {
    std::uint64_t digits = 0;
    if (!SixteenDigits(data.data(), digits)) return false;
    value = static_cast<std::int64_t>(digits);
    return true;
  }
  if (data.empty() || data.size() > 18) return false;
  value = 0;
  for (const char c : data) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace kestrova
