#include "survey_converter.h"

#include <optional>

#include "csv_field.h"
#include "gsi_word.h"
#include "kestrova/word_numbers.h"
#include "powers_of_ten.h"
#include "rounded_value.h"
#include "word_digits.h"

namespace kestrova {

namespace {

// The words the conversion reads, whose unit characters it checks.
constexpr int kAngleWords[] = {word::kHorizontalAngle, word::kVerticalAngle};
constexpr int kLengthWords[] = {word::kSlopeDistance, word::kHorizontalDistance, word::kPointHeight,
                                word::kStationHeight, word::kReflectorHeight,    word::kInstrumentHeight};

}  // namespace

SurveyConverter::SurveyConverter(const ConversionInfo& conversion, const ConvertOptions& options)
    : m_gon(conversion.angles == AngleUnit::Gon),
      m_length(options.length == MeasureUnit::Foot ? MeasureUnit::Foot : MeasureUnit::Metre),
      m_header(options.header),
      m_summary(options.summary) {}

void SurveyConverter::Begin(std::string& out) {
  if (!m_header) return;
  const std::string_view angles = m_gon ? "gon" : "deg", unit = m_length == MeasureUnit::Foot ? "ft" : "m";
  for (const std::string_view part :
       {std::string_view("point,Hz ["), angles, std::string_view("],V ["), angles, std::string_view("],SD ["), unit,
        std::string_view("],HD ["), unit, std::string_view("],dH ["), unit, std::string_view("]\r\n")}) {
    out += part;
  }
}

void SurveyConverter::Line(std::string_view line, std::string& out) {
  m_words.Read(line);
  ConvertLine(out);
}

void SurveyConverter::End(std::string&) {
  if (m_summary) m_summary->survey.metresAndFeet = m_sawMetres && m_sawFeet;
}

void SurveyConverter::CountUnknownUnits() {
  const auto count = [this](int index, bool angle) {
    const GsiWord* const word = m_words.Find(index);
    if (!word || UnitOf(angle, word->unit).unit != MeasureUnit::Unknown) return;
    if (++m_summary->survey.unknownUnitWords == 1) {
      m_summary->survey.unknownUnitWord = word->index;
      m_summary->survey.unknownUnit = word->unit;
    }
  };
  for (const int index : kAngleWords) count(index, true);
  for (const int index : kLengthWords) count(index, false);
}

bool SurveyConverter::ValueOf(int index, bool angle, GsiUnit& unit, std::int64_t& digits, bool& negative) const {
  const GsiWord* const word = m_words.Find(index);
  if (!word) return false;
  unit = UnitOf(angle, word->unit);
  if (unit.unit == MeasureUnit::Unknown) return false;
  negative = word->sign == '-';
  return (word->sign == '+' || negative) && ReadDigits(word->data, digits);
}

SurveyConverter::Length SurveyConverter::LengthOf(int index) {
  Length length;
  GsiUnit unit{};
  bool negative = false;
  if (!ValueOf(index, false, unit, length.digits, negative)) return length;
  if (negative) length.digits = -length.digits;
  length.known = true;
  length.decimals = unit.decimals;
  length.unit = unit.unit;
  (unit.unit == MeasureUnit::Foot ? m_sawFeet : m_sawMetres) = true;
  return length;
}

bool SurveyConverter::AngleOf(int index, Fraction& angle) const {
  GsiUnit unit{};
  std::int64_t digits = 0;
  bool negative = false;
  if (!ValueOf(index, true, unit, digits, negative)) return false;
  const bool gon = m_gon;
  const Int128 value = digits;
  switch (unit.unit) {
    case MeasureUnit::Gon: angle = gon ? Fraction{value, 100000} : Fraction{9 * value, 1000000}; break;
    case MeasureUnit::Degrees: angle = gon ? Fraction{10 * value, 900000} : Fraction{value, 100000}; break;
    case MeasureUnit::Mil: angle = gon ? Fraction{value, 160000} : Fraction{9 * value, 1600000}; break;
    case MeasureUnit::Dms: {
      const std::int64_t tenths = digits % 10, seconds = digits / 10 % 100, minutes = digits / 1000 % 100;
      if (seconds >= 60 || minutes >= 60) return false;
      // Below 3.6 10^17, and ten times that below 2^63.
      const std::int64_t inTenths = (digits / 100000) * 36000 + minutes * 600 + seconds * 10 + tenths;
      angle = gon ? Fraction{10 * inTenths, 324000} : Fraction{inTenths, 36000};
      break;
    }
    default: return false;
  }
  if (negative) angle.numerator = -angle.numerator;
  return true;
}

Fraction SurveyConverter::InUnit(const Length& length) const {
  const Int128 power = kPow10[length.decimals];
  if (length.unit == m_length) return {length.digits, power};
  if (m_length == MeasureUnit::Metre) return {static_cast<Int128>(length.digits) * 3048, power * 10000};
  return {static_cast<Int128>(length.digits) * 10000, power * 3048};
}

void SurveyConverter::WriteComputed(char*& at, const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2) {
  if (!WriteRounded(at, a, l, t1, t2, 4) && m_summary) ++m_summary->survey.undecidedValues;
}

void SurveyConverter::ConvertLine(std::string& out) {
  if (m_words.Empty()) return;  // blank
  if (m_summary) CountUnknownUnits();
  if (const Length height = LengthOf(word::kReflectorHeight); height.known) m_reflectorHeight = height;
  if (Has(word::kStationEasting)) {
    if (m_summary) ++m_summary->stationLines;
    m_stationHeight = LengthOf(word::kStationHeight);
    m_instrumentHeight = LengthOf(word::kInstrumentHeight);
    return;
  }
  if (!Has(word::kHorizontalAngle)) return;
  if (m_summary) ++m_summary->measurementLines;
  if (const Length height = LengthOf(word::kInstrumentHeight); height.known) m_instrumentHeight = height;
  const Length slope = LengthOf(word::kSlopeDistance);
  // The smallest step of any length unit is above 0.000001: a slope distance
  // above that limit is one above zero.
  if (!slope.known || slope.digits <= 0) {
    if (m_summary) ++(slope.known ? m_summary->droppedZeroDistance : m_summary->droppedWithoutDistance);
    return;
  }

  // Point id: word 11's data without its padding zeros.
  const GsiWord* const point = m_words.Find(word::kPoint);
  AppendCsvField(out, WithoutPaddingZeros(point ? point->data : std::string_view()));

  // The five values into one buffer, appended at once: room for each at its longest.
  char text[5 * kLongestValue + 8];
  char* end = text;
  Fraction horizontal, vertical;
  const bool hasHorizontal = AngleOf(word::kHorizontalAngle, horizontal);
  const bool hasVertical = AngleOf(word::kVerticalAngle, vertical);
  *end++ = ',';
  if (hasHorizontal) end = WriteExact(end, horizontal, 5);
  *end++ = ',';
  if (hasVertical) end = WriteExact(end, vertical, 5);
  *end++ = ',';
  const Fraction slopeDistance = InUnit(slope);
  end = WriteExact(end, slopeDistance, 4);

  // The zenith angle's sine and cosine, computed where a value needs them.
  std::optional<SineCosine> zenith;
  const auto zenithOf = [&]() -> const SineCosine& {
    if (!zenith) zenith = SinCosOf(vertical, m_gon ? 400 : 360);
    return *zenith;
  };
  *end++ = ',';
  if (const Length distance = LengthOf(word::kHorizontalDistance); distance.known) {
    end = WriteExact(end, InUnit(distance), 4);
  } else if (hasVertical) {
    WriteComputed(end, {}, slopeDistance, zenithOf().sine, kOne);
    if (m_summary) ++m_summary->survey.computedHorizontal;
  } else if (m_summary) {
    ++m_summary->survey.noHorizontal;
  }
  *end++ = ',';
  const Length pointHeight = LengthOf(word::kPointHeight);
  if (pointHeight.known && m_stationHeight.known) {
    end = WriteExact(end, Minus(InUnit(pointHeight), InUnit(m_stationHeight)), 4);
  } else if (hasVertical && m_instrumentHeight.known && m_reflectorHeight.known) {
    WriteComputed(end, Minus(InUnit(m_instrumentHeight), InUnit(m_reflectorHeight)), slopeDistance, zenithOf().cosine,
                  kOne);
    if (m_summary) ++m_summary->survey.computedHeight;
  } else if (m_summary) {
    ++m_summary->survey.noHeight;
  }
  *end++ = '\r';
  *end++ = '\n';
  out.append(text, static_cast<std::size_t>(end - text));
  if (m_summary) ++m_summary->dataLines;
}

}  // namespace kestrova
