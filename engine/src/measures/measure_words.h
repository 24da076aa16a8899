// The words of one line as the conversions that compute read them: every angle
// exactly in the output's angle unit, every length exactly in its length unit (a
// foot is 0.3048 m), whatever unit each word is in. Nothing here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "exact_number.h"
#include "gsi_word.h"
#include "gsi_words.h"
#include "kestrova/gsi_units.h"
#include "kestrova/measure_counts.h"
#include "kestrova/word_numbers.h"
#include "powers_of_ten.h"
#include "word_digits.h"

namespace kestrova {

class MeasureWords {
public:
  // Angles in gon, else degrees; lengths in `length` (Metre or Foot).
  MeasureWords(bool gon, MeasureUnit length) : m_gon(gon), m_length(length) {}

  void Read(std::string_view line) { m_words.Read(line); }
  bool Empty() const { return m_words.Empty(); }
  bool Has(int index) const { return m_words.Has(index); }
  const GsiWord* Find(int index) const { return m_words.Find(index); }
  // The point id: word 11's data without its padding zeros, "0" without one.
  std::string_view PointId() const {
    const GsiWord* const point = m_words.Find(word::kPoint);
    return WithoutPaddingZeros(point ? point->data : std::string_view());
  }

  // The value of a length word, when it has one: a unit the GSI unit table
  // names, a sign and digits only.
  std::optional<Fraction> LengthOf(int index) {
    const GsiWord* const word = m_words.Find(index);
    if (!word) return std::nullopt;
    return LengthIn(*word, UnitOf(false, word->unit));
  }
  // The same for the lengths of a set-up block (43, 44), which are in millimetres
  // when their unit character is ".".
  std::optional<Fraction> SetUpLengthOf(int index);
  std::optional<Fraction> AngleOf(int index) const;
  // The word's digits as a number, when they are digits only.
  std::optional<std::int64_t> NumberOf(int index) const;

  // Counts the line's words among `angles` and `lengths` whose unit character
  // the GSI unit table does not name.
  void CountUnknownUnits(std::span<const int> angles, std::span<const int> lengths, MeasureCounts& counts) const;

  bool Gon() const { return m_gon; }
  MeasureUnit LengthUnit() const { return m_length; }
  // Whether lengths in metres and in feet were read.
  bool SawMetresAndFeet() const { return m_sawMetres && m_sawFeet; }

private:
  // A word's digits, when it has a sign and digits only; `negative` for "-".
  static bool DigitsOf(const GsiWord& word, std::int64_t& digits, bool& negative) {
    negative = word.sign == '-';
    return (word.sign == '+' || negative) && ReadDigits(word.data, digits);
  }

  // Inline: the conversions read half a dozen lengths of every line.
  std::optional<Fraction> LengthIn(const GsiWord& word, GsiUnit unit) {
    std::int64_t digits = 0;
    bool negative = false;
    if (unit.unit != MeasureUnit::Metre && unit.unit != MeasureUnit::Foot) return std::nullopt;
    if (!DigitsOf(word, digits, negative)) return std::nullopt;
    const Int128 value = negative ? -static_cast<Int128>(digits) : static_cast<Int128>(digits);
    (unit.unit == MeasureUnit::Foot ? m_sawFeet : m_sawMetres) = true;
    const Int128 power = kPow10[unit.decimals];
    if (unit.unit == m_length) return Fraction{value, power};
    // A foot is 0.3048 m.
    if (m_length == MeasureUnit::Metre) return Fraction{value * 3048, power * 10000};
    return Fraction{value * 10000, power * 3048};
  }

  bool m_gon;
  MeasureUnit m_length;
  GsiWords m_words;
  bool m_sawMetres = false;
  bool m_sawFeet = false;
};

}  // namespace kestrova
