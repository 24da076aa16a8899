#include "given_number.h"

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
      if (++digits > kMostDigits || (point && ++number.decimals > kMostDecimals)) return std::nullopt;
      number.digits = number.digits * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  if (negative) number.digits = -number.digits;
  return number;
}

Fraction FractionOf(GivenStation::Number number) {
  return {number.digits, static_cast<Int128>(kPow10[number.decimals])};
}

std::optional<GivenStation> ParseStation(std::string_view text) noexcept {
  std::optional<GivenStation::Number> numbers[3];
  int count = 0;
  for (std::size_t start = 0;; ++count) {
    const std::size_t comma = text.find(',', start);
    if (count == 3) return std::nullopt;
    numbers[count] = NumberOf(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (!numbers[count]) return std::nullopt;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count < 1) return std::nullopt;  // one number only
  return GivenStation{*numbers[0], *numbers[1], count == 2 ? numbers[2] : std::nullopt};
}

std::optional<GivenHeights> ParseHeights(std::string_view text) noexcept {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<GivenStation::Number> instrument = NumberOf(text.substr(0, comma));
  const std::optional<GivenStation::Number> reflector = NumberOf(text.substr(comma + 1));
  if (!instrument || !reflector) return std::nullopt;
  return GivenHeights{*instrument, *reflector};
}

std::optional<FacesTolerance> ParseFacesTolerance(std::string_view text) noexcept {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<GivenStation::Number> seconds = NumberOf(text.substr(0, comma));
  const std::optional<GivenStation::Number> millimetres = NumberOf(text.substr(comma + 1));
  if (!seconds || !millimetres || seconds->digits <= 0 || millimetres->digits <= 0) return std::nullopt;
  const auto value = [](GivenStation::Number number) {
    double scale = 1.0;
    for (int i = 0; i < number.decimals; ++i) scale *= 10.0;
    return static_cast<double>(number.digits) / scale;
  };
  return FacesTolerance{value(*seconds), value(*millimetres)};
}

}  // namespace kestrova
