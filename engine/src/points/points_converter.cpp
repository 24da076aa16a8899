/*
 * Turns measurement lines into point rows through a layout chosen at construction. Line classifies
 * a line, updates the station tracker and passes points to the sight collector, which hands them
 * back to WriteSight, either to be written at once or to be held in the network. Held set-ups come
 * out through EndNetwork, which solves them and then writes stations and sights in order. Both
 * routes meet in WritePoint, which feeds the layout, the summary counts and the plan. Call Begin,
 * then Line per input line, then End, then Finish; pending sights must be flushed before the
 * station tracker takes a new station.
 */
#include "points_converter.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

#include "faces.h"
#include "gsi_word.h"
#include "kestrova/plan.h"
#include "kestrova/word_numbers.h"
#include "point_attributes.h"
#include "rounded_value.h"

namespace kestrova {
namespace {

// The words the conversion reads, whose unit characters it checks.
constexpr int kAngleWords[] = {word::kHorizontalAngle, word::kVerticalAngle};
// Lengths of points, stations, distances and instrument set-up alike, so that a unit character
// that is not known is counted whichever of these words carries it.
constexpr int kLengthWords[] = {word::kSlopeDistance,   word::kHorizontalDistance, word::kEasting,
                                word::kNorthing,        word::kPointHeight,        word::kStationEasting,
                                word::kStationNorthing, word::kStationHeight,      word::kReflectorHeight,
                                word::kInstrumentHeight};

// Whether a coordinate computed in doubles can be written to 4 decimals: beyond
// what a double holds to them, no digit could be trusted.
bool Writable(double value) { return std::isfinite(value) && std::fabs(value) < 1e14; }

}  // namespace

// Options the conversion does not take are replaced by neutral values before the layout sees them,
// for example a text height of 0.5. A unit other than foot becomes metre throughout. m_sights
// reads m_words.LengthUnit() while being built, so m_words must stay declared before it in the
// class.
PointsConverter::PointsConverter(const ConversionInfo& conversion, const ConvertOptions& options)
    : m_layout(conversion.layout->make({options.length == MeasureUnit::Foot ? MeasureUnit::Foot : MeasureUnit::Metre,
                                        options.header && conversion.takesHeader,
                                        conversion.takesCrs ? std::string_view(options.crs) : std::string_view(),
                                        options.attributes && conversion.takesAttributes,
                                        conversion.takesTextHeight ? options.textHeight : 0.5,
                                        options.summary ? &options.summary->points : nullptr})),
      m_writesAttributes(conversion.layout->writesAttributes || (options.attributes && conversion.takesAttributes)),
      m_summary(options.summary),
      m_words(false, options.length == MeasureUnit::Foot ? MeasureUnit::Foot : MeasureUnit::Metre),
      m_station(options.station, options.heights),
      m_sights(360, true, m_words.LengthUnit(), options.faces, options.tolerance,
               options.summary ? &options.summary->faces : nullptr),
      m_network(options, options.length == MeasureUnit::Foot ? MeasureUnit::Foot : MeasureUnit::Metre),
      m_plan(options.plan) {
  // The plan's numbers are parsed from the written text, so it must carry the same unit as the
  // output.
  if (m_plan) m_plan->unit = options.length == MeasureUnit::Foot ? MeasureUnit::Foot : MeasureUnit::Metre;
}

void PointsConverter::Begin(std::string& out) { m_layout->Begin(out); }

// The order matters: ending the set-up may still add sights to the network, the network then
// writes its points, and only after that may the layout close its output.
void PointsConverter::End(std::string& out) {
  EndSetUp(out);
  if (m_network.Holding()) EndNetwork(out);
  m_layout->End(out);
  if (m_summary) m_summary->measures.metresAndFeet = m_words.SawMetresAndFeet();
}

// A layout that could not complete its header is noted in the summary; the points already written
// stand.
void PointsConverter::Finish(const WriteOver& writeAt) {
  if (!m_layout->Finish(writeAt) && m_summary) m_summary->points.extentsUnknown = true;
}

// `to.text` is not terminated, so its length is the distance from its start to the end pointer
// that WriteExact returns.
void PointsConverter::WriteExactValue(Coordinate& to, const Fraction& value) {
  to.size = static_cast<std::size_t>(WriteExact(to.text, value, 4) - to.text);
  to.known = true;
}

// Writes a + l * t1 * t2 with a single rounding at the 4th decimal. A caller that needs one factor
// passes kOne as the other.
void PointsConverter::WriteComputedValue(Coordinate& to, const Fraction& a, const Fraction& l, const Trig& t1,
                                         const Trig& t2) {
  // A coordinate too near a tie to prove its side still places its point: written
  // rounded half up, and counted.
  char* end = to.text;
  if (!WriteRounded(end, a, l, t1, t2, 4) && m_summary) ++m_summary->points.tiesRoundedUp;
  to.size = static_cast<std::size_t>(end - to.text);
  to.known = true;
}

// Tests run in a fixed order and the first that fails gives the reason, so a rejected line is
// counted once. With `checkStation` false the station is left to the network. A slope distance is
// required even where a horizontal one exists: a line with 32 but no 31 counts under noDistance.
bool PointsConverter::Computable(const Sight& sight, bool checkStation) {
  PointsCounts* const counts = m_summary ? &m_summary->points : nullptr;
  const std::optional<Station>& station = m_station.Current();
  std::uint64_t* reason = nullptr;
  if (checkStation && !station) {
    reason = counts ? &counts->noStation : nullptr;
  } else if (checkStation && (!station->easting || !station->northing)) {
    reason = counts ? &counts->stationUnknown : nullptr;
  } else if (!sight.direction) {
    reason = counts ? &counts->noHorizontal : nullptr;
  } else if (!sight.slope || sight.slope->numerator <= 0 || (!sight.horizontal && !sight.zenith)) {
    // A measurement needs a slope distance above 0, as in the survey conversion.
    reason = counts ? &counts->noDistance : nullptr;
  } else {
    return true;
  }
  if (reason) ++*reason;
  return false;
}

// Call it only for a sight that passed Computable, with a station that has easting and northing:
// the optionals are dereferenced unchecked. In degrees, a face II reading of Hz 225 and V 270
// becomes 45 and 90. From E0 100, N0 200, a horizontal distance of 10 at Hz 90 gives 110.0000 and
// 200.0000.
bool PointsConverter::ComputePoint(const Station& station, const Sight& sight, Coordinate& easting,
                                   Coordinate& northing, Coordinate& height) {
  // Face II's readings turned into face I's: the direction then is the azimuth.
  const FaceOneReading reading =
      sight.zenith ? InFaceOne(*sight.direction, *sight.zenith, 360) : FaceOneReading{*sight.direction, {}};
  const SineCosine hz = SinCosOf(reading.direction, 360);
  std::optional<SineCosine> zenith;
  if (sight.zenith) zenith = SinCosOf(reading.zenith, 360);
  // E = E0 + HD sin Hz and N = N0 + HD cos Hz, HD being 32 or SD sin V.
  if (sight.horizontal) {
    WriteComputedValue(easting, *station.easting, *sight.horizontal, hz.sine, kOne);
    WriteComputedValue(northing, *station.northing, *sight.horizontal, hz.cosine, kOne);
  } else {
    WriteComputedValue(easting, *station.easting, *sight.slope, zenith->sine, hz.sine);
    WriteComputedValue(northing, *station.northing, *sight.slope, zenith->sine, hz.cosine);
  }
  // A recorded height wins over a computed one. Computing needs the zenith, the station's height
  // and both set-up heights; if one is absent the height stays unknown and the point is still
  // written.
  if (sight.height) {
    WriteExactValue(height, *sight.height);
  } else if (zenith && station.height && sight.instrument && sight.reflector) {
    // The heights are combined as exact fractions first, so that rounding happens once. With H0
    // 100, ih 1.5 and th 1.7 the base is 99.8; a slope of 10 at V 60 degrees adds 5, giving
    // 104.8000.
    const Fraction base = Minus(Plus(*station.height, *sight.instrument), *sight.reflector);
    WriteComputedValue(height, base, *sight.slope, zenith->cosine, kOne);
  }
  if (!easting.known || !northing.known) return false;
  if (m_summary) ++m_summary->points.computed;
  if (m_summary && sight.heightsGiven && height.known && !sight.height) ++m_summary->network.heightsGiven;
  return true;
}

// `place` must have easting and northing, as they are dereferenced unchecked; its height may be
// absent. The point is passed on as not measured, so the plan links it to no station.
void PointsConverter::WriteKnownPoint(const Station& place, std::string_view id, Remarks remarks, bool station,
                                      std::string& out) {
  Coordinate easting, northing, height;
  WriteExactValue(easting, *place.easting);
  WriteExactValue(northing, *place.northing);
  if (place.height) WriteExactValue(height, *place.height);
  WritePoint(id, remarks, easting, northing, height, station, false, out);
}

void PointsConverter::WriteRecorded(const Sight& sight, std::string& out) {
  if (m_summary) ++m_summary->points.recorded;
  WriteKnownPoint({sight.easting, sight.northing, sight.height}, sight.id, {sight.code, sight.attributes}, false, out);
}

// Receives the sights that m_sights releases. Easting alone marks a recorded point, which is
// enough because Line clears both coordinates unless both are present.
void PointsConverter::WriteSight(const Sight& sight, std::string& out) {
  const bool recorded = sight.easting.has_value();
  if (m_network.Holding()) {
    if (m_network.Add(sight, recorded)) return;
    // As many as are held: those are placed and written, and the set-up goes on.
    if (m_summary) ++m_summary->network.heldInParts;
    // The full batch must be solved and written before Forget makes room for the sight that was
    // refused. Passing true keeps the current set-up open, so its later sights still belong to it.
    EndNetwork(out);
    m_network.Forget(true);
    m_network.Add(sight, recorded);
    return;
  }
  if (recorded) {
    WriteRecorded(sight, out);
    return;
  }
  Coordinate easting, northing, height;
  if (!ComputePoint(*m_station.Current(), sight, easting, northing, height)) return;
  // A sight written before any station line used the starting station, so no later set-up may be
  // placed by --station as if it were the first.
  if (!m_stationSeen) m_givenUsed = true;
  WritePoint(sight.id, {sight.code, sight.attributes}, easting, northing, height, false, true, out);
}

// The caller checks Writable first: below 1e14 the scaled magnitude stays under about 1e18, well
// within UInt128. For example -12.34567 scales to 123456.7, becomes 123457 and is written as
// -12.3457.
void PointsConverter::WriteDoubleValue(Coordinate& to, double value) {
  // Half up on the magnitude, as every written value.
  const double rounded = std::floor(std::fabs(value) * 10000.0 + 0.5);
  to.size = static_cast<std::size_t>(WriteScaled(to.text, value < 0, static_cast<UInt128>(rounded), 4) - to.text);
  to.known = true;
}

// Keeps the exact computation where the station is exact and its circle uncorrected; otherwise
// takes the network's point in doubles. ComputePoint counts its own points as computed, so the
// count below belongs to the doubles branch alone.
void PointsConverter::WriteNetworkSight(const Network::SetUp& setUp, const Network::HeldSight& held, std::string& out) {
  Coordinate easting, northing, height;
  if (setUp.exactStation && setUp.onInstrumentCircle) {
    if (!ComputePoint(*setUp.exactStation, held.exact, easting, northing, height)) return;
  } else {
    const std::optional<Network::Place> point = m_network.PointOf(setUp, held);
    if (!point || !Writable(point->easting) || !Writable(point->northing)) {
      if (point && m_summary) ++m_summary->measures.undecidedValues;
      return;
    }
    WriteDoubleValue(easting, point->easting);
    WriteDoubleValue(northing, point->northing);
    // A recorded height is still written exactly although easting and northing come from doubles.
    // A height too large to write is left empty without dropping the point.
    if (held.exact.height) {
      WriteExactValue(height, *held.exact.height);
    } else if (point->hasHeight && Writable(point->height)) {
      WriteDoubleValue(height, point->height);
      if (m_summary && held.exact.heightsGiven) ++m_summary->network.heightsGiven;
    }
    if (m_summary) ++m_summary->points.computed;
  }
  WritePoint(held.id, {held.code, held.attributes}, easting, northing, height, false, true, out);
}

// Solve must run first, as it sets the placement and station that the loop reads. A set-up's
// station is written ahead of its sights, so that their plan entries can refer to its index.
void PointsConverter::EndNetwork(std::string& out) {
  m_network.Solve(m_summary ? &m_summary->network : nullptr);
  const ControlList* const control = m_network.Control();
  for (const Network::SetUp& setUp : m_network.SetUps()) {
    m_stationPoint = -1;
    if (setUp.placed && !setUp.station.empty() && !setUp.continued) {
      // The index is the plan's size before the station is appended, which is where WritePoint
      // will put it.
      if (m_plan) m_stationPoint = static_cast<std::int64_t>(m_plan->points.size());
      if (m_summary) ++m_summary->points.stations;
      if (setUp.source == SetUpPlacement::Source::Control) {
        // insert(...).second is true the first time an id appears, whether as a station or as a
        // target. A control station met again adds no plan point, so its sights get -1 rather than
        // an index belonging to another point.
        if (m_controlWritten.insert(setUp.station).second) {
          WriteKnownPoint(*setUp.exactStation, setUp.station, {setUp.code, setUp.attributes}, true, out);
        } else {
          m_stationPoint = -1;
        }
      } else if (setUp.exactStation) {
        WriteKnownPoint(*setUp.exactStation, setUp.station, {setUp.code, setUp.attributes}, true, out);
      } else if (Writable(setUp.at.easting) && Writable(setUp.at.northing)) {
        Coordinate easting, northing, height;
        WriteDoubleValue(easting, setUp.at.easting);
        WriteDoubleValue(northing, setUp.at.northing);
        if (setUp.at.hasHeight && Writable(setUp.at.height)) WriteDoubleValue(height, setUp.at.height);
        WritePoint(setUp.station, {setUp.code, setUp.attributes}, easting, northing, height, true, false, out);
      }
    }
    const auto& sights = m_network.Sights();
    for (std::size_t i = setUp.first; i < setUp.end; ++i) {
      const Network::HeldSight& held = sights[i];
      // Recorded points carry their own coordinates, so they are tested before placement and
      // written even when the set-up could not be placed.
      if (held.recorded) {
        WriteRecorded(held.exact, out);
      } else if (!setUp.placed) {
        continue;  // counted by the network
      } else if (const Station* known = control ? control->Find(held.id) : nullptr) {
        // A sight to a control point gives its residual, not a second point.
        if (m_controlWritten.insert(held.id).second) {
          WriteKnownPoint(*known, held.id, {held.code, held.attributes}, false, out);
        }
      } else {
        WriteNetworkSight(setUp, held, out);
      }
    }
  }
}

// Called before the tracker takes a new station line, so that StationId() still names the set-up
// being closed.
void PointsConverter::EndSetUp(std::string& out) {
  m_sights.End(m_station.StationId(), [&](const Sight& sight) { WriteSight(sight, out); });
}

// The attributes returned are a view into m_lineAttributes, which the next call overwrites; use or
// copy them before then.
PointsConverter::Remarks PointsConverter::LineRemarks() {
  PackAttributes(m_words, m_lineAttributes);
  return {RemarkText(m_words.Find(word::kCode)), m_lineAttributes};
}

void PointsConverter::Line(std::string_view line, std::string& out) {
  m_words.Read(line);
  if (m_words.Empty()) return;  // blank
  if (m_summary) m_words.CountUnknownUnits(kAngleWords, kLengthWords, m_summary->measures);
  const StationTracker::LineKind kind = StationTracker::KindOf(m_words);
  // Pending sights must go out while the tracker still holds the old station and the network its
  // old holding state. Later, they would be computed from the new station, or bypass the network
  // that was to place their set-up.
  if (kind != StationTracker::LineKind::Other) EndSetUp(out);
  m_station.Take(m_words, kind, m_summary ? &m_summary->measures : nullptr);
  switch (kind) {
    case StationTracker::LineKind::Station: {
      if (m_summary) ++m_summary->stationLines;
      m_stationPoint = -1;
      const Station& station = *m_station.Current();
      const bool coordinated = station.easting && station.northing;
      // What was held is written before this station, which keeps the output in file order.
      if (coordinated && m_network.EndsHolding()) {
        EndNetwork(out);
        m_network.Forget(false);
      }
      m_network.HoldFromNowIf(!coordinated);
      if (m_network.Holding()) {
        const Remarks remarks = LineRemarks();
        // The last argument is true only for the first set-up, and only if no sight has used the
        // starting station. It must be evaluated before m_stationSeen is set.
        m_network.BeginSetUp(m_words.PointId(), remarks.code, remarks.attributes, station, true,
                             !m_stationSeen && !m_givenUsed);
        m_stationSeen = true;
        return;
      }
      m_stationSeen = true;
      if (!coordinated) return;
      if (m_summary) ++m_summary->points.stations;
      // Taken before the station is written, while the plan's size is still the index it will get.
      if (m_plan) m_stationPoint = static_cast<std::int64_t>(m_plan->points.size());
      WriteKnownPoint(station, m_words.PointId(), LineRemarks(), true, out);
      return;
    }
    case StationTracker::LineKind::SetUp:
      m_stationPoint = -1;  // a station without coordinates: the network places it
      m_network.HoldFromNowIf(true);
      m_network.BeginSetUp(m_station.StationId(), {}, {}, std::nullopt, false, !m_stationSeen && !m_givenUsed);
      m_stationSeen = true;
      return;
    case StationTracker::LineKind::Other: {
      const bool measurement = m_words.Has(word::kHorizontalAngle);
      if (measurement && m_summary) ++m_summary->measurementLines;
      const auto write = [&](const Sight& held) { WriteSight(held, out); };
      Sight& sight = m_sights.Next(m_station.StationId(), write);
      // Every member set: the place may hold an earlier sight.
      sight.id = m_words.PointId();
      const Remarks remarks = LineRemarks();
      sight.code = remarks.code;
      sight.attributes = remarks.attributes;
      sight.height = m_words.LengthOf(word::kPointHeight);
      sight.easting = m_words.LengthOf(word::kEasting);
      sight.northing = m_words.LengthOf(word::kNorthing);
      // Copied into the sight because it may be written much later, after other lines have changed
      // the heights in force.
      sight.instrument = m_station.InstrumentHeight();
      sight.reflector = m_station.ReflectorHeight();
      sight.heightsGiven = m_station.HeightsGiven();
      // Recorded coordinates take precedence: a line with 81, 82 and 21 gives the recorded point,
      // and its readings are cleared so that nothing is computed from them.
      if (sight.easting && sight.northing) {
        sight.direction = sight.zenith = sight.slope = sight.horizontal = std::nullopt;
        m_sights.Take(false, write);
        return;
      }
      if (!measurement) return;
      // A lone easting must go, or WriteSight would take the measurement for a recorded point and
      // dereference a northing that is absent.
      sight.easting = sight.northing = std::nullopt;
      sight.direction = m_words.AngleOf(word::kHorizontalAngle);
      sight.zenith = m_words.AngleOf(word::kVerticalAngle);
      sight.slope = m_words.LengthOf(word::kSlopeDistance);
      sight.horizontal = m_words.LengthOf(word::kHorizontalDistance);
      // While the network holds set-ups, a station without coordinates is no reason to reject the
      // sight, since Solve may place it later.
      if (!Computable(sight, !m_network.Holding())) return;
      m_sights.Take(sight.zenith.has_value(), write);
      return;
    }
  }
}

void PointsConverter::WritePoint(std::string_view id, Remarks remarks, const Coordinate& easting,
                                 const Coordinate& northing, const Coordinate& height, bool station, bool measured,
                                 std::string& out) {
  const PointText text{id, remarks.code, easting.Text(), northing.Text(), height.Text(), station, remarks.attributes};
  m_layout->Add(text, out);
  if (m_summary) {
    ++m_summary->dataLines;
    if (!height.known) ++m_summary->points.noHeight;
    if (!m_writesAttributes && !remarks.attributes.empty()) ++m_summary->points.attributesNotWritten;
    // Compares with the point just before, so P1, P1, P2, P1 counts one repeat. m_wrotePoint keeps
    // a first point with an empty id from matching the initially empty m_lastId.
    if (m_wrotePoint && text.id == m_lastId) ++m_summary->points.repeatedIds;
  }
  m_lastId.assign(text.id);
  m_wrotePoint = true;
  if (m_plan) {
    PlanPoint point{
        0, 0, text.id, text.code, text.easting, text.northing, text.height, station, measured ? m_stationPoint : -1};
    // Parsing the written text, rather than passing on a computed value, gives the plan the same
    // 4-decimal coordinates as the output.
    std::from_chars(easting.text, easting.text + easting.size, point.easting);
    std::from_chars(northing.text, northing.text + northing.size, point.northing);
    m_plan->points.push_back(point);
  }
}

}  // namespace kestrova
