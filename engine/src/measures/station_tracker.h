// The station the measurements of a line are taken from, and the instrument and
// reflector heights in effect: set by station lines (word 84), by the set-up
// blocks of newer instruments (a code block 41 of value 2 or 21), or given by the
// user, and carried on by the measurements' own words 87 and 88. Nothing here
// throws.
#pragma once

#include <optional>
#include <string>

#include "exact_number.h"
#include "kestrova/measure_options.h"
#include "measure_words.h"

namespace kestrova {

struct Station {
  std::optional<Fraction> easting, northing, height;  // each unknown when absent or without a value
};

class StationTracker {
public:
  enum class LineKind {
    Station,  // a station line (84)
    SetUp,    // a set-up block (41 = 2 or 21): a station without coordinates
    Other,    // a measurement or anything else
  };

  // `given`: the station before the file's first one; `heights`: the instrument
  // and reflector heights where the file records none; in the run's length unit.
  StationTracker(const std::optional<GivenStation>& given, const std::optional<GivenHeights>& heights);

  // The kind of the line `words` read last: a station line and a set-up block
  // start a new station.
  static LineKind KindOf(const MeasureWords& words);

  // Takes what the line `words` read last, of kind `kind`, sets; counts set-ups
  // in `counts`.
  void Take(MeasureWords& words, LineKind kind, MeasureCounts* counts);

  // The current station's id: the station line's point id, the set-up block's 42;
  // empty for the given station and before any.
  const std::string& StationId() const { return m_stationId; }

  // The current station, when a station line, a set-up or the user gave one.
  const std::optional<Station>& Current() const { return m_station; }
  // The heights in effect: the file's, else the given ones.
  const std::optional<Fraction>& InstrumentHeight() const {
    return m_instrumentHeight ? m_instrumentHeight : m_givenInstrument;
  }
  const std::optional<Fraction>& ReflectorHeight() const {
    return m_reflectorHeight ? m_reflectorHeight : m_givenReflector;
  }
  // Whether a height in effect is a given one, not the file's.
  bool HeightsGiven() const {
    return (!m_instrumentHeight && m_givenInstrument) || (!m_reflectorHeight && m_givenReflector);
  }

private:
  std::optional<Station> m_station;
  std::string m_stationId;
  std::optional<Fraction> m_instrumentHeight;  // 88, or 43 of a set-up
  std::optional<Fraction> m_reflectorHeight;   // the last 87, or 44 of a set-up
  std::optional<Fraction> m_givenInstrument, m_givenReflector;
};

}  // namespace kestrova
