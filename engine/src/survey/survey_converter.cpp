/*
 * Turns each measurement line into a CSV line of point id, two angles, slope distance, horizontal
 * distance and height difference. Line reads the words, lets the station tracker take them, and
 * passes a measurement as a Sight through m_sights, which hands it back to WriteSight through a
 * callback. A sight can therefore be written later than its line was read, so a set-up is ended
 * before the tracker moves on, and End closes the last one.
 */
#include "survey_converter.h"

#include <optional>

#include "csv_field.h"
#include "faces.h"
#include "gsi_word.h"
#include "kestrova/word_numbers.h"
#include "rounded_value.h"

namespace kestrova {

namespace {

// The words the conversion reads, whose unit characters it checks.
constexpr int kAngleWords[] = {word::kHorizontalAngle, word::kVerticalAngle};
constexpr int kLengthWords[] = {word::kSlopeDistance, word::kHorizontalDistance, word::kPointHeight,
                                word::kStationHeight, word::kReflectorHeight,    word::kInstrumentHeight};

}  // namespace

// The initializer of m_sights uses Circle() and LengthUnit(), which both read m_words, so m_words
// has to stay declared before m_sights. A length option other than Foot means metres.
SurveyConverter::SurveyConverter(const ConversionInfo& conversion, const ConvertOptions& options)
    : m_header(options.header),
      m_summary(options.summary),
      m_words(conversion.angles == AngleUnit::Gon,
              options.length == MeasureUnit::Foot ? MeasureUnit::Foot : MeasureUnit::Metre),
      m_station(std::nullopt, options.heights),
      m_sights(Circle(), false, m_words.LengthUnit(), options.faces, options.tolerance,
               options.summary ? &options.summary->faces : nullptr) {}

// The units come from the options and not from the lines, so the header can be written before
// anything is read.
void SurveyConverter::Begin(std::string& out) {
  if (!m_header) return;
  const std::string_view angles = m_words.Gon() ? "gon" : "deg";
  const std::string_view unit = m_words.LengthUnit() == MeasureUnit::Foot ? "ft" : "m";
  for (const std::string_view part :
       {std::string_view("point,Hz ["), angles, std::string_view("],V ["), angles, std::string_view("],SD ["), unit,
        std::string_view("],HD ["), unit, std::string_view("],dH ["), unit, std::string_view("]\r\n")}) {
    out += part;
  }
}

void SurveyConverter::End(std::string& out) {
  // No further station line follows to end the last set-up.
  EndSetUp(out);
  if (m_summary) m_summary->measures.metresAndFeet = m_words.SawMetresAndFeet();
}

void SurveyConverter::WriteComputed(char*& at, const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2) {
  char* const field = at;
  if (!WriteRounded(at, a, l, t1, t2, 4)) {
    at = field;  // left empty: the survey's fields hold only what is known
    if (m_summary) ++m_summary->measures.undecidedValues;
  }
}

void SurveyConverter::EndSetUp(std::string& out) {
  // The lambda refers to `out`, so sights still held are written behind the lines already there.
  m_sights.End(m_station.StationId(), [&](const Sight& sight) { WriteSight(sight, out); });
}

void SurveyConverter::Line(std::string_view line, std::string& out) {
  m_words.Read(line);
  if (m_words.Empty()) return;  // blank
  if (m_summary) m_words.CountUnknownUnits(kAngleWords, kLengthWords, m_summary->measures);
  const StationTracker::LineKind kind = StationTracker::KindOf(m_words);
  // Must come before Take: the held sights belong to the old set-up, whose id is passed on and
  // whose station height WriteSight still reads from the tracker.
  if (kind != StationTracker::LineKind::Other) EndSetUp(out);
  m_station.Take(m_words, kind, m_summary ? &m_summary->measures : nullptr);
  if (kind == StationTracker::LineKind::Station && m_summary) ++m_summary->stationLines;
  if (kind != StationTracker::LineKind::Other || !m_words.Has(word::kHorizontalAngle)) return;
  if (m_summary) ++m_summary->measurementLines;
  const std::optional<Fraction> slope = m_words.LengthOf(word::kSlopeDistance);
  // The smallest step of any length unit is above 0.000001: a slope distance
  // above that limit is one above zero.
  if (!slope || slope->numerator <= 0) {
    // A slope distance that was read but is zero or negative counts as zero distance, one without
    // a value as missing.
    if (m_summary) ++(slope ? m_summary->droppedZeroDistance : m_summary->droppedWithoutDistance);
    return;
  }
  const auto write = [&](const Sight& held) { WriteSight(held, out); };
  Sight& sight = m_sights.Next(m_station.StationId(), write);
  sight.id = m_words.PointId();
  // Cleared, like the coordinates below, so that the sight does not depend on what the storage
  // behind the reference held before.
  sight.code = {};
  sight.direction = m_words.AngleOf(word::kHorizontalAngle);
  sight.zenith = m_words.AngleOf(word::kVerticalAngle);
  sight.slope = slope;
  sight.horizontal = m_words.LengthOf(word::kHorizontalDistance);
  sight.height = m_words.LengthOf(word::kPointHeight);
  // Both heights are taken with the sight, since the tracker may have moved on to other heights by
  // the time it is written.
  sight.instrument = m_station.InstrumentHeight();
  sight.reflector = m_station.ReflectorHeight();
  sight.heightsGiven = m_station.HeightsGiven();
  sight.easting = sight.northing = std::nullopt;
  // A sight lacking an angle is still passed on, marked as one that cannot be reduced.
  const bool reducible = sight.direction && sight.zenith;
  m_sights.Take(reducible, write);
}

void SurveyConverter::WriteSight(const Sight& sight, std::string& out) {
  AppendCsvField(out, sight.id);

  // The five values into one buffer, appended at once: room for each at its longest.
  char text[5 * kLongestValue + 8];
  // The 8 extra characters hold five commas, CR and LF; a further field needs more room. The id
  // has no fixed longest length and goes straight to `out`.
  char* end = text;
  *end++ = ',';
  if (sight.direction) end = WriteExact(end, *sight.direction, 5);
  *end++ = ',';
  if (sight.zenith) end = WriteExact(end, *sight.zenith, 5);
  *end++ = ',';
  // Dereferenced without a test: Line drops measurements that have no slope distance.
  end = WriteExact(end, *sight.slope, 4);

  // The zenith angle's sine and cosine as face I reads it (a face-II sight's sine
  // has the other sign), computed where a value needs them.
  std::optional<SineCosine> zenith;
  // Call it only where the sight has a zenith angle. The result is kept, so a line that computes
  // both distance and height works out the angle once.
  const auto zenithOf = [&]() -> const SineCosine& {
    if (!zenith) zenith = SinCosOf(ZenithInFaceOne(*sight.zenith, Circle()), Circle());
    return *zenith;
  };
  *end++ = ',';
  if (sight.horizontal) {
    end = WriteExact(end, *sight.horizontal, 4);
  } else if (sight.zenith) {
    // Slope 100 at a zenith angle of 30 degrees gives 50.0000. The count below rises even if the
    // value stays undecided and the field empty.
    WriteComputed(end, {}, *sight.slope, zenithOf().sine, kOne);
    if (m_summary) ++m_summary->survey.computedHorizontal;
  } else if (m_summary) {
    ++m_summary->survey.noHorizontal;
  }
  *end++ = ',';
  // The conditional yields a temporary optional, which the reference keeps alive to the end of the
  // function.
  const std::optional<Fraction>& stationHeight = m_station.Current() ? m_station.Current()->height : std::nullopt;
  // Recorded heights win over computed ones: point 102.5 and station 100 give 2.5000.
  if (sight.height && stationHeight) {
    end = WriteExact(end, Minus(*sight.height, *stationHeight), 4);
  } else if (sight.zenith && sight.instrument && sight.reflector) {
    // Instrument 1.5, reflector 1.2 and slope 100 at 60 degrees give 0.3 + 50 = 50.3000.
    WriteComputed(end, Minus(*sight.instrument, *sight.reflector), *sight.slope, zenithOf().cosine, kOne);
    if (m_summary) ++m_summary->survey.computedHeight;
    if (m_summary && sight.heightsGiven) ++m_summary->network.heightsGiven;
  } else if (m_summary) {
    ++m_summary->survey.noHeight;
  }
  *end++ = '\r';
  *end++ = '\n';
  out.append(text, static_cast<std::size_t>(end - text));
  if (m_summary) ++m_summary->dataLines;
}

}  // namespace kestrova
