/*
 * Turns the lines of a level's GSI file into CSV rows of height differences and heights. Line
 * takes one input line at a time and gathers its readings in m_setUp. When a set-up ends, EndSetUp
 * writes its rows, moves m_height on to the fore point and adds to the line's totals. EndSetUp has
 * to run before EndLine, which stores those totals in the summary. Begin comes first and End last,
 * since End writes out what is still held. The summary may be null: the rows are then the same and
 * the counts are dropped.
 */
#include "levelling_converter.h"

#include "csv_field.h"
#include "gsi_word.h"
#include "kestrova/word_numbers.h"

namespace kestrova {
namespace {

// The level's words.
constexpr int kBack1 = 331, kFore1 = 332, kIntermediate = 333, kBack2 = 335, kFore2 = 336;
constexpr int kResultFirst = 571, kResultLast = 574;
constexpr int kStaffDistance = word::kHorizontalDistance;

constexpr int kReadingWords[] = {kBack1, kFore1, kIntermediate, kBack2, kFore2};
constexpr int kLengthWords[] = {kBack1, kFore1, kIntermediate, kBack2, kFore2, kStaffDistance, word::kPointHeight};

// Methods 2 and 4 read each staff twice.
bool TwoPairs(int method) { return method == 2 || method == 4; }

// The intermediate sights a set-up holds until it ends (a BFFB set-up's mean back
// reading is known only then): far more than any level takes, and a bound on the
// memory a file can claim. Further ones are readings outside a set-up.
constexpr std::size_t kMostIntermediates = 100000;

// The tolerance of the instrument's own height: its last decimal.
const Fraction kTolerance{1, 100000};

std::string Text(const Fraction& value, int decimals) {
  char text[kLongestValue];
  // WriteExact returns the end of what it wrote, so the string is built from a pointer range.
  return std::string(text, WriteExact(text, value, decimals));
}

std::string Text(const std::optional<Fraction>& value, int decimals) {
  return value ? Text(*value, decimals) : std::string();
}

// The mean of the values that are there; none when none is.
std::optional<Fraction> Mean(const std::optional<Fraction>& a, const std::optional<Fraction>& b) {
  if (a && b) return Times(Plus(*a, *b), 1, 2);
  return a ? a : b;
}

}  // namespace

// Lengths are asked for in metres, so readings in feet are converted and the [m] of the header row
// holds. No angle word is read here, so the angle unit has no effect.
LevellingConverter::LevellingConverter(const ConversionInfo&, const ConvertOptions& options)
    : m_header(options.header), m_summary(options.summary), m_words(false, MeasureUnit::Metre) {}

void LevellingConverter::Begin(std::string& out) {
  if (m_header) out += "from,to,back distance [m],fore distance [m],dh [m],height [m]\r\n";
}

void LevellingConverter::End(std::string& out) {
  EndSetUp(out);
  EndLine();
  if (m_summary) m_summary->measures.metresAndFeet = m_words.SawMetresAndFeet();
}

// Null for the intermediate sight, which a set-up keeps in a list. AddReading deals with that
// index before it asks for a slot, so it can use the result without a check.
std::optional<LevellingConverter::Reading>* LevellingConverter::SlotOf(int index) {
  switch (index) {
    case kBack1: return &m_setUp.back1;
    case kFore1: return &m_setUp.fore1;
    case kBack2: return &m_setUp.back2;
    case kFore2: return &m_setUp.fore2;
    default: return nullptr;
  }
}

void LevellingConverter::Line(std::string_view line, std::string& out) {
  m_words.Read(line);
  if (m_words.Empty()) return;
  if (m_summary) m_words.CountUnknownUnits({}, kLengthWords, m_summary->measures);

  // A line's start: a code block whose data begins with "?", its last digit the method.
  if (const GsiWord* const code = m_words.Find(word::kCodeBlock)) {
    // With the data 000000?2 the zeros go, "?" is in front and the last character gives method 2.
    const std::string_view data = WithoutLeadingZeros(code->data);
    if (!data.empty() && data.front() == '?') {
      // The set-up still held belongs to the line before and is reduced by that line's method, so
      // both calls must come before m_method and the totals are overwritten.
      EndSetUp(out);
      EndLine();
      m_inLine = true;
      m_method = data.back() - '0';
      m_sawReading = false;
      m_height.reset();
      m_length = m_balance = Fraction{};
      m_lineSummary = LevellingLine{};
      m_lineSummary.method = m_method;
      return;
    }
  }
  for (int index = kResultFirst; index <= kResultLast; ++index) {
    if (!m_words.Has(index)) continue;
    // The instrument's own results close the set-up; its 83 is the height it computed.
    EndSetUp(out);
    // The height of the fore point written last: the current back point's, once
    // the line has a set-up.
    const std::optional<Fraction> recorded = m_words.LengthOf(word::kPointHeight);
    // Before the first set-up m_height is the start height as given, not a computed one, so there
    // is nothing to compare.
    if (recorded && m_height && m_lineSummary.setUps > 0 && m_summary) {
      Fraction difference = Minus(*recorded, *m_height);
      if (difference.numerator < 0) difference.numerator = -difference.numerator;
      // A difference of exactly 0.00001 still agrees, one of 0.00002 is counted. The increment is
      // part of the condition: each mismatch counts, but the text is set for the first alone.
      if (Minus(difference, kTolerance).numerator > 0 && ++m_summary->levelling.heightMismatches == 1) {
        m_summary->levelling.firstMismatch =
            std::string(m_words.PointId()) + ": " + Text(*recorded, 5) + " / " + Text(*m_height, 5);
      }
    }
    return;
  }
  bool reading = false;
  for (const int index : kReadingWords) {
    if (!m_words.Has(index)) continue;
    reading = true;
    AddReading(index, out);
  }
  // Once a reading has been taken, a point's height no longer replaces the computed one. Of
  // several points before it, the last one with a height gives the start.
  if (reading || !m_inLine || m_sawReading) return;
  // A point before the line's first reading: its 83 is the start height.
  if (const std::optional<Fraction> height = m_words.LengthOf(word::kPointHeight)) {
    m_height = height;
    m_lineSummary.startPoint = std::string(m_words.PointId());
    m_lineSummary.startHeight = Text(*height, 5);
  }
}

void LevellingConverter::AddReading(int index, std::string& out) {
  const std::optional<Fraction> value = m_words.LengthOf(index);
  // A reading without a usable value is counted like one outside a line. It leaves m_sawReading as
  // it is, so a start height may still follow.
  if (!m_inLine || !value) {
    if (m_summary) ++m_summary->levelling.readingsOutside;
    return;
  }
  m_sawReading = true;
  Reading reading{std::string(m_words.PointId()), *value, m_words.LengthOf(kStaffDistance)};
  if (index == kIntermediate) {
    if (m_setUp.intermediates.size() < kMostIntermediates) {
      m_setUp.intermediates.push_back(std::move(reading));
    } else if (m_summary) {
      ++m_summary->levelling.readingsOutside;
    }
    return;
  }
  // A reading the set-up holds already is the next set-up's.
  if (SlotOf(index)->has_value()) EndSetUp(out);
  *SlotOf(index) = std::move(reading);
}

// The height written is m_height plus the difference, so m_height must still be the back point's
// when this is called.
void LevellingConverter::WriteRow(std::string_view from, std::string_view to,
                                  const std::optional<Fraction>& backDistance,
                                  const std::optional<Fraction>& foreDistance, const Fraction& difference,
                                  std::string& out) {
  AppendCsvField(out, from);
  out += ',';
  AppendCsvField(out, to);
  const auto field = [&out](const std::optional<Fraction>& value, int decimals) {
    // One character more than the longest value, for the comma in front. Without a value just the
    // comma is appended, which leaves the field empty but keeps the columns in place.
    char text[kLongestValue + 1];
    text[0] = ',';
    out.append(text, value ? WriteExact(text + 1, *value, decimals) : text + 1);
  };
  field(backDistance, 3);
  field(foreDistance, 3);
  field(difference, 5);
  field(m_height ? std::optional<Fraction>(Plus(*m_height, difference)) : std::nullopt, 5);
  out += "\r\n";
  if (m_summary) ++m_summary->dataLines;
}

void LevellingConverter::EndSetUp(std::string& out) {
  SetUp setUp = std::move(m_setUp);
  // A moved-from optional still holds a value, so without this reset the old readings would seem
  // to fill the next set-up's slots.
  m_setUp = SetUp{};
  if (setUp.Empty()) return;
  // Without a first back and a first fore sight there is no height difference: no row is written,
  // m_height stays, and each reading held is counted as outside.
  if (!setUp.back1 || !setUp.fore1) {
    if (m_summary) {
      m_summary->levelling.readingsOutside += setUp.intermediates.size() + (setUp.back1 ? 1 : 0) +
                                              (setUp.fore1 ? 1 : 0) + (setUp.back2 ? 1 : 0) + (setUp.fore2 ? 1 : 0);
    }
    return;
  }
  const auto DistanceOf = [](const std::optional<Reading>& reading) {
    return reading ? reading->distance : std::nullopt;
  };
  // The second pair counts only when complete. A set-up of method 2 or 4 that lacks one of its
  // readings is reduced from the first pair and counted as cut short.
  const bool secondPair = TwoPairs(m_method) && setUp.back2 && setUp.fore2;
  if (TwoPairs(m_method) && !secondPair && m_summary) ++m_summary->levelling.cutShort;
  // For B1 1.50000, F1 1.20000, B2 1.50020 and F2 1.20040, back is 1.50010 and the difference
  // (0.30000 + 0.29980) / 2 = 0.29990. An intermediate sight of 1.40000 then lies 0.10010 above
  // the back point.
  const Fraction back = secondPair ? Times(Plus(setUp.back1->value, setUp.back2->value), 1, 2) : setUp.back1->value;
  const Fraction difference =
      secondPair
          ? Times(Plus(Minus(setUp.back1->value, setUp.fore1->value), Minus(setUp.back2->value, setUp.fore2->value)), 1,
                  2)
          : Minus(setUp.back1->value, setUp.fore1->value);
  const std::optional<Fraction> backDistance =
      secondPair ? Mean(DistanceOf(setUp.back1), DistanceOf(setUp.back2)) : DistanceOf(setUp.back1);
  const std::optional<Fraction> foreDistance =
      secondPair ? Mean(DistanceOf(setUp.fore1), DistanceOf(setUp.fore2)) : DistanceOf(setUp.fore1);

  for (const Reading& sight : setUp.intermediates) {
    WriteRow(setUp.back1->point, sight.point, backDistance, sight.distance, Minus(back, sight.value), out);
  }
  WriteRow(setUp.back1->point, setUp.fore1->point, backDistance, foreDistance, difference, out);
  // Moved on after the rows are written, as they all start from the back point's height.
  if (m_height) m_height = Plus(*m_height, difference);

  ++m_lineSummary.setUps;
  // A line without a start height takes its first back point as its start.
  if (m_lineSummary.startPoint.empty()) m_lineSummary.startPoint = setUp.back1->point;
  m_lineSummary.endPoint = setUp.fore1->point;
  // A set-up that lacks either distance is left out of both sums, so the balance compares back and
  // fore sights of the same set-ups. Distances of 20.5 back and 19.5 fore add 40 to the length and
  // 1 to the balance.
  if (backDistance && foreDistance) {
    m_length = Plus(m_length, Plus(*backDistance, *foreDistance));
    m_balance = Plus(m_balance, Minus(*backDistance, *foreDistance));
  }
}

void LevellingConverter::EndLine() {
  // Line calls this at each line's start, so also before the first one, when there is nothing to
  // store.
  if (!m_inLine) return;
  m_inLine = false;
  if (!m_summary) return;
  // The height the line's last set-up carried on: its end point's.
  if (m_lineSummary.setUps > 0) m_lineSummary.endHeight = Text(m_height, 5);
  m_lineSummary.length = Text(m_length, 3);
  m_lineSummary.balance = Text(m_balance, 3);
  if (m_lineSummary.startHeight.empty()) ++m_summary->levelling.linesWithoutStart;
  if (m_summary->levelling.lines.size() < LevellingCounts::kLinesTold) {
    m_summary->levelling.lines.push_back(m_lineSummary);
  } else {
    ++m_summary->levelling.linesNotTold;
  }
}

}  // namespace kestrova
