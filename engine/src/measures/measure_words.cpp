/*
 * Turns words of the line last given to Read into exact numbers, with an empty result where a word
 * is absent or unreadable. Angles are scaled here to gon or degrees as m_gon says, while set-up
 * lengths go through LengthIn, which also notes whether metres or feet were seen.
 */
#include "measure_words.h"

namespace kestrova {

std::optional<Fraction> MeasureWords::SetUpLengthOf(int index) {
  const GsiWord* const word = m_words.Find(index);
  if (!word) return std::nullopt;
  // Digits 1500 with unit "." thus give 1.5 m; any other unit character keeps its usual meaning.
  return LengthIn(*word, word->unit == '.' ? UnitOf(false, '0') : UnitOf(false, word->unit));
}

std::optional<Fraction> MeasureWords::AngleOf(int index) const {
  const GsiWord* const word = m_words.Find(index);
  if (!word) return std::nullopt;
  const MeasureUnit unit = UnitOf(true, word->unit).unit;
  std::int64_t digits = 0;
  bool negative = false;
  if (!DigitsOf(*word, digits, negative)) return std::nullopt;
  // Widened before the products below, since ten times a 64-bit number may not fit into 64 bits.
  const Int128 value = negative ? -static_cast<Int128>(digits) : static_cast<Int128>(digits);
  switch (unit) {
    // 100 gon is stored as 10000000, and 9 * 10000000 / 1000000 gives 90 degrees.
    case MeasureUnit::Gon: return m_gon ? Fraction{value, 100000} : Fraction{9 * value, 1000000};
    case MeasureUnit::Degrees: return m_gon ? Fraction{10 * value, 900000} : Fraction{value, 100000};
    case MeasureUnit::Mil: return m_gon ? Fraction{value, 160000} : Fraction{9 * value, 1600000};
    case MeasureUnit::Dms: {
      // ddd mm ss s, split by three divisions of an unsigned number.
      const auto packed = static_cast<std::uint64_t>(digits);
      // 1230455 splits into 12 degrees, 30 minutes, 45 seconds and 5 tenths, together 450455
      // tenths of a second; divided by 36000 that is about 12.5126 degrees.
      const std::uint64_t toSeconds = packed / 10, toMinutes = toSeconds / 100, degrees = toMinutes / 100;
      const std::uint64_t tenths = packed - toSeconds * 10, seconds = toSeconds - toMinutes * 100,
                          minutes = toMinutes - degrees * 100;
      if (seconds >= 60 || minutes >= 60) return std::nullopt;
      // Below 3.6 10^17, and ten times that below 2^63.
      const auto inTenths = static_cast<std::int64_t>(degrees * 36000 + minutes * 600 + seconds * 10 + tenths);
      const Int128 signedTenths = negative ? -inTenths : inTenths;
      return m_gon ? Fraction{10 * signedTenths, 324000} : Fraction{signedTenths, 36000};
    }
    default: return std::nullopt;
  }
}

// The sign is not looked at, so a word with "-" gives its digits as a positive number.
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
    // `counts` runs on over calls, so the index and unit kept are those of the first unknown word
    // counted into it.
    if (++counts.unknownUnitWords == 1) {
      counts.unknownUnitWord = word->index;
      counts.unknownUnit = word->unit;
    }
  };
  for (const int index : angles) count(index, true);
  for (const int index : lengths) count(index, false);
}

}  // namespace kestrova
