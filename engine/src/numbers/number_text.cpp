#include "number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kestrova {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// Decimal exponent of the first non-zero mantissa digit (1 for "5", 0 for ".5"),
// plus the written exponent; saturates instead of overflowing.
long long DecimalMagnitude(std::string_view mantissa, std::string_view exponent) {
  long long magnitude = 0;
  const std::size_t point = mantissa.find('.');
  const std::size_t intDigits = point == std::string_view::npos ? mantissa.size() : point;
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] == '.' || mantissa[i] == '0') continue;
    magnitude = i < intDigits ? static_cast<long long>(intDigits - i) : -static_cast<long long>(i - intDigits - 1);
    break;
  }
  long long written = 0;
  const bool negative = !exponent.empty() && exponent[0] == '-';
  for (char c : exponent) {
    if (IsDigit(c) && written < 1'000'000'000) written = written * 10 + (c - '0');
  }
  return magnitude + (negative ? -written : written);
}

}  // namespace

double ReadDecimalPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t mantissaBegin = i;
  i = SkipDigits(text, i);
  std::size_t digitCount = i - mantissaBegin;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionBegin = i + 1;
    i = SkipDigits(text, fractionBegin);
    digitCount += i - fractionBegin;
  }
  if (digitCount == 0) return 0.0;
  const std::string_view mantissa = text.substr(mantissaBegin, i - mantissaBegin);

  // An exponent counts only when at least one digit follows its letter and sign.
  std::string_view exponent;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t end = SkipDigits(text, j);
    if (end > j) exponent = text.substr(i + 1, end - i - 1);
  }

  // from_chars knows only "e" and no "+" in front; hand it the validated text.
  std::string number(mantissa);
  if (!exponent.empty()) {
    number += 'e';
    number += exponent;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    value = DecimalMagnitude(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

namespace {

// Rounds the decimal digit string half up so that `keep` digits remain; the value is
// 0.digits * 10^pointPos. A carry out of the first digit moves the point.
void RoundHalfUp(std::string& digits, int& pointPos, int keep) {
  if (keep >= static_cast<int>(digits.size())) return;
  if (keep < 0) {
    digits.clear();
    return;
  }
  const bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
  ++pointPos;
}

// The first 17 significant digits of `magnitude` (finite, >= 0), rounded half up.
//
// Below 1e12 the 17th digit lies at or past the fifth decimal. to_chars rounds
// exact ties to even there, which cannot change the four printed decimals: that
// would need an exact binary value ending in ...45 or ...95, and every double with
// two or more decimals ends in 25 or 75. From 1e12 on the 17th digit is printed
// itself, so the exact value (at most 13 decimals there) is rounded here.
void SignificantDigits17(double magnitude, std::string& digits, int& pointPos) {
  char buffer[400];
  if (magnitude < 1e12) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 16);
    const std::string_view text(buffer, result.ptr - buffer);  // d.ddddddddddddddddde+XX
    digits.assign(1, text[0]);
    digits.append(text.substr(2, 16));
    int exponent = 0;
    std::from_chars(text.data() + 20, text.data() + text.size(), exponent);
    pointPos = 1 + (text[19] == '-' ? -exponent : exponent);
    return;
  }
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 13);
  const std::string_view text(buffer, result.ptr - buffer);
  const std::size_t point = text.find('.');
  digits.assign(text.substr(0, point));
  digits.append(text.substr(point + 1));
  pointPos = static_cast<int>(point);
  RoundHalfUp(digits, pointPos, 17);
}

}  // namespace

void AppendFixed4(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "nan";
    return;
  }
  if (std::signbit(value)) out += '-';  // -0 too, as printf writes it
  if (std::isinf(value)) {
    out += "inf";
    return;
  }
  std::string digits;
  int pointPos = 0;
  SignificantDigits17(std::fabs(value), digits, pointPos);
  RoundHalfUp(digits, pointPos, pointPos + 4);

  const auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; };
  if (pointPos <= 0) out += '0';
  for (int i = 0; i < pointPos; ++i) out += digitAt(i);
  out += '.';
  for (int i = pointPos; i < pointPos + 4; ++i) out += digitAt(i);
}

std::string FigureText(double value, int decimals) {
  char text[512];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return "?";
  std::string fixed(text, result.ptr);
  if (fixed[0] == '-' && fixed.find_first_not_of("-0.") == std::string::npos) fixed.erase(0, 1);
  return fixed;
}

}  // namespace kestrova
