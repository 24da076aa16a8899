/*
 * Keeps the current station and the instrument and reflector heights up to date as lines are read.
 * KindOf classifies a line, and Take then applies it: a new station replaces the old one whole,
 * while other lines change only the heights they carry. User-given heights are stored apart, as a
 * fallback.
 */
#include "station_tracker.h"

#include "given_number.h"
#include "kestrova/word_numbers.h"

namespace kestrova {
namespace {

// The code block values that mean a station set-up.
constexpr std::int64_t kSetUp = 2, kSetUpWithOrientation = 21;

// The set-up block's words.
constexpr int kSetUpStation = 42, kSetUpInstrumentHeight = 43, kSetUpReflectorHeight = 44;

}  // namespace

StationTracker::StationTracker(const std::optional<GivenStation>& given, const std::optional<GivenHeights>& heights) {
  if (heights) {
    m_givenInstrument = FractionOf(heights->instrument);
    m_givenReflector = FractionOf(heights->reflector);
  }
  // Given heights are taken before this return, since they may come without a given station.
  if (!given) return;
  m_station = Station{FractionOf(given->easting), FractionOf(given->northing),
                      given->height ? std::optional<Fraction>(FractionOf(*given->height)) : std::nullopt};
}

StationTracker::LineKind StationTracker::KindOf(const MeasureWords& words) {
  // The easting is tested first, so a line that also carries a code block counts as a station
  // line.
  if (words.Has(word::kStationEasting)) return LineKind::Station;
  const std::optional<std::int64_t> code = words.NumberOf(word::kCodeBlock);
  return code && (*code == kSetUp || *code == kSetUpWithOrientation) ? LineKind::SetUp : LineKind::Other;
}

void StationTracker::Take(MeasureWords& words, LineKind kind, MeasureCounts* counts) {
  // Applies to every kind of line; without the word the last height carries on.
  if (const std::optional<Fraction> height = words.LengthOf(word::kReflectorHeight)) m_reflectorHeight = height;
  if (kind == LineKind::Station) {
    m_station = Station{words.LengthOf(word::kStationEasting), words.LengthOf(word::kStationNorthing),
                        words.LengthOf(word::kStationHeight)};
    // Assigned even when absent: the former station's height must not carry over, and the given
    // one applies again.
    m_instrumentHeight = words.LengthOf(word::kInstrumentHeight);
    m_stationId.assign(words.PointId());
    return;
  }
  if (kind == LineKind::SetUp) {
    // An engaged station with no coordinates, which Current() tells apart from having no station.
    m_station = Station{};
    const GsiWord* const station = words.Find(kSetUpStation);
    m_stationId.assign(WithoutPaddingZeros(station ? station->data : std::string_view()));
    m_instrumentHeight = words.SetUpLengthOf(kSetUpInstrumentHeight);
    if (const std::optional<Fraction> height = words.SetUpLengthOf(kSetUpReflectorHeight)) m_reflectorHeight = height;
    if (counts) ++counts->setUps;
    return;
  }
  if (const std::optional<Fraction> height = words.LengthOf(word::kInstrumentHeight)) m_instrumentHeight = height;
}

}  // namespace kestrova
