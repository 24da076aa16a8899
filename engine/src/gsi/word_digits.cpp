/*
 * Reads a number digit by digit, refusing any other character.
 */
#include "word_digits.h"

namespace kestrova {

bool ReadOtherDigits(std::string_view data, std::int64_t& value) {
  // Eighteen nines still fit a signed 64-bit number; nineteen do not.
  if (data.empty() || data.size() > 18) return false;
  value = 0;
  for (const char c : data) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace kestrova
