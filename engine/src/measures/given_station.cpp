/*
 * Parses the numbers a user types into digits and a count of decimals, which FractionOf makes
 * exact. The parsers for a station, two heights and the tolerances split their text at commas and
 * pass each part to NumberOf. One bad part refuses the whole text.
 */
#include "given_number.h"

#include <utility>

namespace kestrova {
namespace {

constexpr int kMostDigits = 15, kMostDecimals = 6;

}  // namespace

std::optional<GivenStation::Number> NumberOf(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  GivenStation::Number number;
  int digits = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      // Leading and trailing zeros count towards both limits. The decimals grow only after the
      // point.
      if (++digits > kMostDigits || (point && ++number.decimals > kMostDecimals)) return std::nullopt;
      number.digits = number.digits * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  // A lone sign or point is refused, while "5." and ".5" are numbers.
  if (digits == 0) return std::nullopt;
  if (negative) number.digits = -number.digits;
  return number;
}

Fraction FractionOf(GivenStation::Number number) {
  // "12.50" is held as digits 1250 with 2 decimals and becomes 1250 / 100.
  return {number.digits, static_cast<Int128>(kPow10[number.decimals])};
}

std::optional<GivenStation> ParseStation(std::string_view text) noexcept {
  std::optional<GivenStation::Number> numbers[3];
  int count = 0;
  for (std::size_t start = 0;; ++count) {
    const std::size_t comma = text.find(',', start);
    // Three numbers are stored already and a comma followed, so there is a fourth part; the test
    // also keeps the index inside the array.
    if (count == 3) return std::nullopt;
    numbers[count] = NumberOf(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (!numbers[count]) return std::nullopt;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count < 1) return std::nullopt;  // one number only
  // The break skips the loop's increment, so count is the index of the last number: 1 for two
  // numbers, 2 when a height is given.
  return GivenStation{*numbers[0], *numbers[1], count == 2 ? numbers[2] : std::nullopt};
}

namespace {

// "A,B": two numbers around one comma.
std::optional<std::pair<GivenStation::Number, GivenStation::Number>> PairOf(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<GivenStation::Number> first = NumberOf(text.substr(0, comma));
  // A second comma stays in this part, where NumberOf refuses it.
  const std::optional<GivenStation::Number> second = NumberOf(text.substr(comma + 1));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

}  // namespace

std::optional<GivenHeights> ParseHeights(std::string_view text) noexcept {
  const auto heights = PairOf(text);
  if (!heights) return std::nullopt;
  return GivenHeights{heights->first, heights->second};
}

std::optional<FacesTolerance> ParseFacesTolerance(std::string_view text) noexcept {
  const auto tolerance = PairOf(text);
  // Both tolerances must be above 0.
  if (!tolerance || tolerance->first.digits <= 0 || tolerance->second.digits <= 0) return std::nullopt;
  return FacesTolerance{ToDouble(FractionOf(tolerance->first)), ToDouble(FractionOf(tolerance->second))};
}

}  // namespace kestrova
