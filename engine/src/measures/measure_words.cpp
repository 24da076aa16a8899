#include "measure_words.h"

#include "powers_of_ten.h"
#include "word_digits.h"

namespace kestrova {
namespace {

// The value of a word with a sign and digits only, or none.
std::optional<Int128> SignedDigits(const GsiWord& word) {
  std::int64_t digits = 0;
  if ((word.sign != '+' && word.sign != '-') || !ReadDigits(word.data, digits)) return std::nullopt;
  return word.sign == '-' ? -static_cast<Int128>(digits) : static_cast<Int128>(digits);
}

}  // namespace

std::optional<Fraction> MeasureWords::LengthIn(const GsiWord& word, GsiUnit unit) {
  if (unit.unit != MeasureUnit::Metre && unit.unit != MeasureUnit::Foot) return std::nullopt;
  const std::optional<Int128> digits = SignedDigits(word);
  if (!digits) return std::nullopt;
  (unit.unit == MeasureUnit::Foot ? m_sawFeet : m_sawMetres) = true;
  const Int128 power = kPow10[unit.decimals];
  if (unit.unit == m_length) return Fraction{*digits, power};
  if (m_length == MeasureUnit::Metre) return Fraction{*digits * 3048, power * 10000};
  return Fraction{*digits * 10000, power * 3048};
}

std::optional<Fraction> MeasureWords::LengthOf(int index) {
  const GsiWord* const word = m_words.Find(index);
  if (!word) return std::nullopt;
  return LengthIn(*word, UnitOf(false, word->unit));
}

std::optional<Fraction> MeasureWords::SetUpLengthOf(int index) {
  const GsiWord* const word = m_words.Find(index);
  if (!word) return std::nullopt;
  return LengthIn(*word, word->unit == '.' ? UnitOf(false, '0') : UnitOf(false, word->unit));
}

std::optional<Fraction> MeasureWords::AngleOf(int index) const {
  const GsiWord* const word = m_words.Find(index);
  if (!word) return std::nullopt;
  const MeasureUnit unit = UnitOf(true, word->unit).unit;
  std::int64_t digits = 0;
  if ((word->sign != '+' && word->sign != '-') || !ReadDigits(word->data, digits)) return std::nullopt;
  const Int128 value = word->sign == '-' ? -static_cast<Int128>(digits) : static_cast<Int128>(digits);
  switch (unit) {
    case MeasureUnit::Gon: return m_gon ? Fraction{value, 100000} : Fraction{9 * value, 1000000};
    case MeasureUnit::Degrees: return m_gon ? Fraction{10 * value, 900000} : Fraction{value, 100000};
    case MeasureUnit::Mil: return m_gon ? Fraction{value, 160000} : Fraction{9 * value, 1600000};
    case MeasureUnit::Dms: {
      const std::int64_t tenths = digits % 10, seconds = digits / 10 % 100, minutes = digits / 1000 % 100;
      if (seconds >= 60 || minutes >= 60) return std::nullopt;
      // Below 3.6 10^17, and ten times that below 2^63.
      const std::int64_t inTenths = (digits / 100000) * 36000 + minutes * 600 + seconds * 10 + tenths;
      const Int128 signedTenths = word->sign == '-' ? -inTenths : inTenths;
      return m_gon ? Fraction{10 * signedTenths, 324000} : Fraction{signedTenths, 36000};
    }
    default: return std::nullopt;
  }
}

std::optional<std::int64_t> MeasureWords::NumberOf(int index) const {
  const GsiWord* const word = m_words.Find(index);
  std::int64_t digits = 0;
  if (!word || !ReadDigits(word->data, digits)) return std::nullopt;
  return digits;
}

void MeasureWords::CountUnknownUnits(std::span<const int> angles, std::span<const int> lengths,
                                     MeasureCounts& counts) const {
  const auto count = [&](int index, bool angle) {
    const GsiWord* const word = m_words.Find(index);
    if (!word || UnitOf(angle, word->unit).unit != MeasureUnit::Unknown) return;
    if (++counts.unknownUnitWords == 1) {
      counts.unknownUnitWord = word->index;
      counts.unknownUnit = word->unit;
    }
  };
  for (const int index : angles) count(index, true);
  for (const int index : lengths) count(index, false);
}

}  // namespace kestrova
