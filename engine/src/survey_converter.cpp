#include "survey_converter.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "fast_number.h"
#include "gsi_word.h"
#include "powers_of_ten.h"

namespace kestrova {
namespace {

constexpr int kPointWord = 11;
constexpr int kHorizontalAngleWord = 21;
constexpr int kVerticalAngleWord = 22;
constexpr int kSlopeDistanceWord = 31;
constexpr int kHorizontalDistanceWord = 32;
constexpr int kPointHeightWord = 83;
constexpr int kStationWord = 84;
constexpr int kStationHeightWord = 86;
constexpr int kReflectorHeightWord = 87;
constexpr int kInstrumentHeightWord = 88;

// The words the conversion reads; the others are only counted.
constexpr auto kUsed = [] {
  std::array<bool, 100> used{};
  for (const int index :
       {kPointWord, kHorizontalAngleWord, kVerticalAngleWord, kSlopeDistanceWord, kHorizontalDistanceWord,
        kPointHeightWord, kStationWord, kStationHeightWord, kReflectorHeightWord, kInstrumentHeightWord}) {
    used[index] = true;
  }
  return used;
}();

// The digits of a word's data as a number: up to 18 digits and nothing else.
bool ReadDigits(std::string_view data, std::int64_t& value) {
  if (data.size() == 16) {  // GSI-16: eight at a time
    std::uint64_t digits = 0;
    if (!SixteenDigits(data.data(), digits)) return false;
    value = static_cast<std::int64_t>(digits);
    return true;
  }
  if (data.empty() || data.size() > 18) return false;
  value = 0;
  for (const char c : data) {
    if (c < '0' || c > '9') return false;  // dashes ("no value"), letters
    value = value * 10 + (c - '0');
  }
  return true;
}

const char* UnitName(MeasureUnit unit) { return unit == MeasureUnit::Foot ? "ft" : "m"; }

#ifdef __SSE2__
// Which of the sixteen bytes at `text` are a blank or a CR, one bit each.
unsigned BreaksIn16(const char* text) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  return static_cast<unsigned>(_mm_movemask_epi8(
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))));
}
#endif

// Where the next blank or CR at or after `at` is, or the text's end: sixteen
// bytes at a time where the processor can (a word is 16 or 24 bytes long).
std::size_t NextBreak(std::string_view text, std::size_t at) {
#ifdef __SSE2__
  for (; at + 16 <= text.size(); at += 16) {
    if (const unsigned found = BreaksIn16(text.data() + at)) return at + static_cast<std::size_t>(__builtin_ctz(found));
  }
  // The last bytes: the text's last sixteen, those before `at` masked off.
  if (text.size() >= 16 && at < text.size()) {
    const std::size_t from = text.size() - 16;
    const unsigned found = BreaksIn16(text.data() + from) >> (at - from);
    return found != 0 ? at + static_cast<std::size_t>(__builtin_ctz(found)) : text.size();
  }
#endif
  while (at < text.size() && text[at] != ' ' && text[at] != '\r') ++at;
  return at;
}

// Whether the usual GSI-16 word starts at `at`: 23 bytes without a blank or CR,
// then a blank. Two overlapping sixteen-byte compares instead of a search.
bool IsSixteenDigitWordAt(std::string_view text, std::size_t at) {
#ifdef __SSE2__
  if (at + 24 > text.size() || text[at + 23] != ' ') return false;
  return (BreaksIn16(text.data() + at) | BreaksIn16(text.data() + at + 7)) == 0;
#else
  (void)text;
  (void)at;
  return false;
#endif
}

}  // namespace

SurveyConverter::SurveyConverter(Conversion conversion, bool header, RunSummary* summary)
    : m_conversion(conversion), m_headerPending(header), m_summary(summary) {
  if (m_summary) m_summary->survey = true;
}

void SurveyConverter::ConvertText(std::string_view text, std::string& out) {
  for (std::size_t at = 0; at <= text.size(); ++at) {  // past the CR that ended a line
    at = ReadWords(text, at);
    ConvertLine(out);
  }
}

void SurveyConverter::Finish(std::string& out) {
  if (m_headerPending) AppendHeader(out, MeasureUnit::Metre);
  if (m_summary) m_summary->metresAndFeet = m_sawMetres && m_sawFeet;
}

std::size_t SurveyConverter::ReadWords(std::string_view text, std::size_t at) {
  ++m_line;  // the words of earlier lines are no longer present
  m_wordCount = 0;
  // A GSI-16 block starts with "*" before its first word.
  if (at < text.size() && text[at] == '*') ++at;
  while (at < text.size()) {
    if (text[at] == '\r') return at;
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = IsSixteenDigitWordAt(text, at) ? at + 23 : NextBreak(text, at);
    const char* word = text.data() + at;
    const std::size_t length = end - at;
    at = end < text.size() && text[end] == ' ' ? end + 1 : end;  // past the usual one blank
    if (length <= kValueOffset) continue;                        // no GSI word
    const unsigned tens = static_cast<unsigned char>(word[0]) - '0', ones = static_cast<unsigned char>(word[1]) - '0';
    if (tens > 9 || ones > 9) continue;
    const unsigned index = tens * 10 + ones;
    ++m_wordCount;
    if (!kUsed[index] || Has(static_cast<int>(index))) continue;  // the first one counts
    // The data behind the sign, the sign, the unit character (gsi_word.h's offsets).
    m_words[index] = {std::string_view(word + kValueOffset + 1, length - kValueOffset - 1), word[kValueOffset],
                      static_cast<unsigned char>(word[kUnitOffset]), m_line};
  }
  return at;
}

void SurveyConverter::NoteUnknownUnit(int index) {
  if (m_summary && ++m_summary->unknownUnitWords == 1) {
    m_summary->unknownUnitWord = index;
    m_summary->unknownUnit = m_words[index].unit;
  }
}

bool SurveyConverter::ValueOf(int index, bool angle, GsiUnit& unit, std::int64_t& digits) {
  if (!Has(index)) return false;
  const Word& word = m_words[index];
  unit = UnitOf(angle, word.unit);
  if (unit.unit == MeasureUnit::Unknown) {
    NoteUnknownUnit(index);
    return false;
  }
  return (word.sign == '+' || word.sign == '-') && ReadDigits(word.data, digits);
}

SurveyConverter::Length SurveyConverter::LengthOf(int index) {
  Length length;
  GsiUnit unit{};
  if (!ValueOf(index, false, unit, length.digits)) return length;
  if (m_words[index].sign == '-') length.digits = -length.digits;
  length.known = true;
  length.decimals = unit.decimals;
  length.unit = unit.unit;
  (unit.unit == MeasureUnit::Foot ? m_sawFeet : m_sawMetres) = true;
  return length;
}

bool SurveyConverter::AngleOf(int index, Fraction& angle) {
  GsiUnit unit{};
  std::int64_t digits = 0;
  if (!ValueOf(index, true, unit, digits)) return false;
  const bool gon = m_conversion == Conversion::SurveyGon;
  Int128 value = digits;
  switch (unit.unit) {
    case MeasureUnit::Gon: angle = gon ? Fraction{value, 100000} : Fraction{9 * value, 1000000}; break;
    case MeasureUnit::Degrees: angle = gon ? Fraction{10 * value, 900000} : Fraction{value, 100000}; break;
    case MeasureUnit::Mil: angle = gon ? Fraction{value, 160000} : Fraction{9 * value, 1600000}; break;
    case MeasureUnit::Dms: {
      const std::int64_t tenths = digits % 10, seconds = digits / 10 % 100, minutes = digits / 1000 % 100;
      if (seconds >= 60 || minutes >= 60) return false;
      const Int128 inTenths = (digits / 100000) * 36000 + minutes * 600 + seconds * 10 + tenths;
      angle = gon ? Fraction{10 * inTenths, 324000} : Fraction{inTenths, 36000};
      break;
    }
    default: return false;
  }
  if (m_words[index].sign == '-') angle.numerator = -angle.numerator;
  return true;
}

Fraction SurveyConverter::InUnit(const Length& length, MeasureUnit target) {
  const Int128 power = kPow10[length.decimals];
  if (length.unit == target) return {length.digits, power};
  if (target == MeasureUnit::Metre) return {static_cast<Int128>(length.digits) * 3048, power * 10000};
  return {static_cast<Int128>(length.digits) * 10000, power * 3048};
}

void SurveyConverter::AppendHeader(std::string& out, MeasureUnit lengths) {
  const char* angles = m_conversion == Conversion::SurveyGon ? "gon" : "deg";
  const char* unit = UnitName(lengths);
  out += "point,Hz [";
  out += angles;
  out += "],V [";
  out += angles;
  out += "],SD [";
  out += unit;
  out += "],HD [";
  out += unit;
  out += "],dH [";
  out += unit;
  out += "]\r\n";
  m_headerPending = false;
}

void SurveyConverter::ConvertLine(std::string& out) {
  if (m_wordCount == 0) return;  // blank
  if (const Length height = LengthOf(kReflectorHeightWord); height.known) m_reflectorHeight = height;
  if (Has(kStationWord)) {
    if (m_summary) ++m_summary->stationLines;
    m_stationHeight = LengthOf(kStationHeightWord);
    m_instrumentHeight = LengthOf(kInstrumentHeightWord);
    return;
  }
  if (!Has(kHorizontalAngleWord)) return;
  if (m_summary) ++m_summary->measurementLines;
  if (const Length height = LengthOf(kInstrumentHeightWord); height.known) m_instrumentHeight = height;
  const Length slope = LengthOf(kSlopeDistanceWord);
  // The smallest step of any length unit is above 0.000001: a slope distance
  // above that limit is one above zero.
  if (!slope.known || slope.digits <= 0) {
    if (m_summary) ++m_summary->droppedWithoutDistance;
    return;
  }
  const MeasureUnit unit = slope.unit;
  if (m_headerPending) AppendHeader(out, unit);

  // Point id: word 11's data without its padding zeros.
  out += WithoutPaddingZeros(Has(kPointWord) ? m_words[kPointWord].data : std::string_view());

  // The five values into one buffer, appended at once: room for each at its longest.
  char text[5 * kLongestValue + 8];
  char* end = text;
  Fraction horizontal, vertical;
  const bool hasHorizontal = AngleOf(kHorizontalAngleWord, horizontal);
  const bool hasVertical = AngleOf(kVerticalAngleWord, vertical);
  *end++ = ',';
  if (hasHorizontal) end = WriteExact(end, horizontal, 5);
  *end++ = ',';
  if (hasVertical) end = WriteExact(end, vertical, 5);
  *end++ = ',';
  const Fraction slopeDistance = InUnit(slope, unit);
  end = WriteExact(end, slopeDistance, 4);

  double sine = 0.0, cosine = 0.0;
  if (hasVertical) SinCos(vertical, m_conversion == Conversion::SurveyGon ? 400 : 360, sine, cosine);
  *end++ = ',';
  if (const Length distance = LengthOf(kHorizontalDistanceWord); distance.known) {
    end = WriteExact(end, InUnit(distance, unit), 4);
  } else if (hasVertical) {
    end = WriteComputed(end, ToDouble(slopeDistance) * sine, 4);
    if (m_summary) ++m_summary->computedHorizontal;
  } else if (m_summary) {
    ++m_summary->noHorizontal;
  }
  *end++ = ',';
  const Length point = LengthOf(kPointHeightWord);
  if (point.known && m_stationHeight.known) {
    end = WriteExact(end, Minus(InUnit(point, unit), InUnit(m_stationHeight, unit)), 4);
  } else if (hasVertical && m_instrumentHeight.known && m_reflectorHeight.known) {
    const double instrument = ToDouble(InUnit(m_instrumentHeight, unit));
    const double reflector = ToDouble(InUnit(m_reflectorHeight, unit));
    end = WriteComputed(end, instrument + ToDouble(slopeDistance) * cosine - reflector, 4);
    if (m_summary) ++m_summary->computedHeight;
  } else if (m_summary) {
    ++m_summary->noHeight;
  }
  *end++ = '\r';
  *end++ = '\n';
  out.append(text, static_cast<std::size_t>(end - text));
  if (m_summary) ++m_summary->dataLines;
}

}  // namespace kestrova
