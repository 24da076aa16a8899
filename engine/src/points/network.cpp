/*
 * Works out where each instrument set-up stands and how its circle is turned, then computes the
 * points it sighted. BeginSetUp and Add hold set-ups and sights in order, each set-up owning one
 * contiguous range of m_sights. Solve then places set-ups in repeated passes: StationOf finds the
 * position, OrientOnBacksights the correction, and PlaceSights stores the measured points in
 * m_determined, from which later set-ups can take their own position. Forget empties the held part
 * but keeps m_known and m_placedStations, so a following part can still use those coordinates.
 * Angles are in degrees, azimuths clockwise from north.
 */
#include "network.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "faces.h"
#include "given_number.h"
#include "number_text.h"

namespace kestrova {
namespace {

constexpr double kDegrees = 57.29577951308232;  // per radian

// Brings an angle into -180 up to but not including 180: 190 gives -170, and 180 gives -180.
double Wrapped(double degrees) { return degrees - 360.0 * std::floor(degrees / 360.0 + 0.5); }

// The exact value of a double, for Kestrova's own sine and cosine: the same
// digits on every system.
Fraction FractionOfDouble(double value) {
  if (value == 0) return {};
  int exponent = 0;
  const double mantissa = std::frexp(value, &exponent);  // value = mantissa 2^exponent
  // A double has 53 significant bits, so the mantissa times 2^53 is a whole number and nothing is
  // rounded. For 0.75 the exponent is 0, and 0.75 * 2^53 over 2^53 reduces to 3/4.
  const auto digits = static_cast<Int128>(std::ldexp(mantissa, 53));
  const int shift = 53 - exponent;
  if (shift <= 0) return {digits * (static_cast<Int128>(1) << -shift), 1};
  // The denominator 2^shift has to fit a signed 128-bit integer; a value this small, below 2^-67,
  // is taken as zero.
  if (shift > 120) return {};
  return Reduced({digits, static_cast<Int128>(1) << shift});
}

// In plan only: heights play no part in residuals, closures or tolerances.
double Distance(const Network::Place& a, const Network::Place& b) {
  const double east = a.easting - b.easting, north = a.northing - b.northing;
  return std::sqrt(east * east + north * north);
}

// The easting and northing must be present, as both are dereferenced unchecked. An unknown height
// becomes 0.0 with the flag false, so test hasHeight before using it.
Network::Place PlaceOf(const Station& station) {
  return {ToDouble(*station.easting), ToDouble(*station.northing), station.height ? ToDouble(*station.height) : 0.0,
          station.height.has_value()};
}

}  // namespace

// m_holdAll is initialised from m_holding, so m_holding has to be declared ahead of it in the
// class: members are initialised in declaration order.
Network::Network(const ConvertOptions& options, MeasureUnit length)
    : m_control(options.control),
      m_orient(options.orient),
      m_length(length),
      m_holding(options.control != nullptr || options.orient == Orient::Backsight),
      m_holdAll(m_holding) {
  if (options.station) {
    m_given =
        Station{FractionOf(options.station->easting), FractionOf(options.station->northing),
                options.station->height ? std::optional<Fraction>(FractionOf(*options.station->height)) : std::nullopt};
  }
  if (m_control) {
    for (const auto& [id, station] : m_control->points) m_known[id] = {PlaceOf(station), false};
  }
}

void Network::BeginSetUp(std::string_view station, std::string_view code, std::string_view attributes,
                         const std::optional<Station>& recorded, bool stationLine, bool given) {
  SetUp& setUp = m_setUps.emplace_back();
  setUp.number = ++m_numbered;
  setUp.station.assign(station);
  setUp.code.assign(code);
  setUp.attributes.assign(attributes);
  // Both plan coordinates or nothing: PlaceOf dereferences the two of them, so a partly recorded
  // station counts as not recorded.
  if (recorded && recorded->easting && recorded->northing) setUp.recorded = recorded;
  setUp.stationLine = stationLine;
  setUp.given = given && m_given && !setUp.recorded;
  setUp.first = setUp.end = m_sights.size();
  // The first coordinates known for an id stay: a control point, entered by the constructor, or an
  // earlier record is not replaced by a later one.
  if (setUp.recorded && !m_known.count(setUp.station)) m_known[setUp.station] = {PlaceOf(*setUp.recorded), true};
}

// The current set-up is copied out before the vectors are cleared. m_determined has to go with
// m_setUps, because its entries refer to set-ups by index.
void Network::Forget(bool goOn) {
  std::optional<SetUp> current;
  if (goOn && !m_setUps.empty()) current = m_setUps.back();
  m_setUps.clear();
  m_sights.clear();
  m_determined.clear();
  m_holding = m_holdAll || goOn;
  if (!current) return;
  // The set-up goes on in a new part, under the same number, placed and oriented
  // as it was if it was.
  current->first = current->end = 0;
  // The station given in the options is not offered again to a set-up that goes on. If it was
  // already placed, Solve reuses the position and correction copied with it.
  current->given = false;
  current->continued = true;
  m_setUps.push_back(*current);
}

bool Network::Add(const Sight& sight, bool recorded) {
  // When the store is full the sight is refused and nothing changes; the caller has to act on the
  // false.
  if (m_sights.size() >= NetworkCounts::kSightsHeld) return false;
  // Set aside, not touched: only the pages of the sights held are used.
  if (m_sights.capacity() == 0) m_sights.reserve(NetworkCounts::kSightsHeld);
  // Sights that come before any station go to a set-up without a name, which may stand on the
  // given station.
  if (m_setUps.empty()) BeginSetUp({}, {}, {}, std::nullopt, false, true);
  HeldSight& held = m_sights.emplace_back();
  held.id.assign(sight.id);
  held.code.assign(sight.code);
  held.attributes.assign(sight.attributes);
  held.exact = sight;
  held.recorded = recorded;
  // Only the last set-up grows, which keeps the ranges contiguous and free of overlap.
  m_setUps.back().end = m_sights.size();
  return true;
}

// Computes a sight's point from the set-up's place and orientation, so setUp.at,
// onInstrumentCircle and correction must be set first. Whether there is a result depends on the
// sight alone, not on the orientation; OrientOnBacksights relies on this.
std::optional<Network::Place> Network::PointOf(const SetUp& setUp, const HeldSight& held) const {
  const Sight& sight = held.exact;
  if (!sight.direction || !sight.slope || (!sight.horizontal && !sight.zenith)) return std::nullopt;
  const FaceOneReading reading =
      sight.zenith ? InFaceOne(*sight.direction, *sight.zenith, 360) : FaceOneReading{*sight.direction, {}};
  // On the instrument's circle the direction is itself the azimuth. Otherwise a direction of 30
  // with a correction of 15 gives 45, and a horizontal distance of 100 then adds 70.711 to both
  // easting and northing.
  const double azimuth = ToDouble(reading.direction) + (setUp.onInstrumentCircle ? 0.0 : setUp.correction);
  const SineCosine hz = SinCosOf(FractionOfDouble(azimuth), 360);
  std::optional<SineCosine> zenith;
  if (sight.zenith) zenith = SinCosOf(reading.zenith, 360);
  // A horizontal distance in the sight goes before the computed one. A slope of 100 at a zenith
  // angle of 60 gives 86.603. The zenith is present whenever the horizontal is not, by the check
  // at the top.
  const double horizontal =
      sight.horizontal ? ToDouble(*sight.horizontal) : ToDouble(*sight.slope) * zenith->sine.value;
  Place place{setUp.at.easting + horizontal * hz.sine.value, setUp.at.northing + horizontal * hz.cosine.value, 0,
              false};
  if (sight.height) {
    place.height = ToDouble(*sight.height);
    place.hasHeight = true;
  } else if (zenith && setUp.at.hasHeight && sight.instrument && sight.reflector) {
    // With the station at 100, the instrument at 1.6, a slope of 100 at zenith 60 and the
    // reflector at 2.0, the height is 100 + 1.6 + 50 - 2.0 = 149.6. If any of these is missing the
    // point has no height.
    place.height = setUp.at.height + ToDouble(*sight.instrument) + ToDouble(*sight.slope) * zenith->cosine.value -
                   ToDouble(*sight.reflector);
    place.hasHeight = true;
  }
  return place;
}

// Takes the first source that has the station: its own record, the control points, the given
// station, then the mean of what placed set-ups measured. The first three also fill exact; a
// carried station leaves it empty. With no result, source is left as it was and the set-up can be
// tried again once more points are known.
std::optional<Network::Place> Network::StationOf(const SetUp& setUp, SetUpPlacement::Source& source,
                                                 std::optional<Station>& exact) const {
  if (setUp.recorded) {
    source = SetUpPlacement::Source::Recorded;
    exact = setUp.recorded;
  } else if (const Station* control = m_control && !setUp.station.empty() ? m_control->Find(setUp.station) : nullptr) {
    source = SetUpPlacement::Source::Control;
    exact = *control;
  } else if (setUp.given) {
    source = SetUpPlacement::Source::Given;
    exact = m_given;
  }
  // What placed set-ups measured of it (never the set-up itself: its sights of
  // its own station are not kept).
  const auto determined = setUp.station.empty() ? m_determined.end() : m_determined.find(setUp.station);
  const std::optional<Place> measured =
      determined == m_determined.end() ? std::nullopt : std::optional<Place>(MeanOf(determined->second));
  if (exact) {
    Place place = PlaceOf(*exact);
    // A known station without a height takes the one measured of it, where any.
    if (!place.hasHeight && measured && measured->hasHeight) {
      place.height = measured->height;
      place.hasHeight = true;
    }
    return place;
  }
  if (!measured) return std::nullopt;
  source = SetUpPlacement::Source::Carried;
  return measured;
}

// The list must not be empty, as its size is a divisor; PlaceSights creates a list only by adding
// to it. Heights are averaged over those that have one: 10.00, none and 10.02 give 10.01, while
// the plan mean still divides by 3.
Network::Place Network::MeanOf(const std::vector<Determination>& determinations) {
  Place mean;
  std::size_t heights = 0;
  for (const Determination& determination : determinations) {
    mean.easting += determination.place.easting;
    mean.northing += determination.place.northing;
    if (!determination.place.hasHeight) continue;
    mean.height += determination.place.height;
    ++heights;
  }
  const auto count = static_cast<double>(determinations.size());
  mean.easting /= count;
  mean.northing /= count;
  mean.hasHeight = heights > 0;
  if (heights > 0) mean.height /= static_cast<double>(heights);
  return mean;
}

// At 250 m this is 0.010 + 0.005 = 0.015 m. In feet only the constant part is converted, the other
// being a ratio.
double Network::Tolerance(double length) const {
  // 10 mm + 20 ppm, in the run's unit.
  return (m_length == MeasureUnit::Foot ? 0.01 / 0.3048 : 0.01) + 20e-6 * length;
}

std::string Network::LengthText(double value) const {
  return FigureText(value, 4) + (m_length == MeasureUnit::Foot ? " ft" : " m");
}

// Groups the usable sights by target, averages the correction within each target, then over the
// targets, and last measures the residuals. Without a target it returns false before changing the
// set-up or the counts, so Solve may call it again in a later pass without counting anything
// twice.
bool Network::OrientOnBacksights(SetUp& setUp, NetworkCounts* counts) {
  // Each target of known coordinates: the mean on the circle of (azimuth - direction).
  struct Target {
    std::string_view id;
    Place known;
    std::vector<std::size_t> sights;
  };
  std::vector<Target> targets;
  for (std::size_t i = setUp.first; i < setUp.end; ++i) {
    const HeldSight& held = m_sights[i];
    if (held.recorded || held.id == setUp.station || !held.exact.direction) continue;
    const Place* known = nullptr;
    if (const auto found = m_known.find(held.id); found != m_known.end()) known = &found->second.place;
    if (!known) {
      if (const auto placed = m_placedStations.find(held.id); placed != m_placedStations.end()) known = &placed->second;
    }
    // PointOf is called only to see that the sight yields a point; the residual loop below
    // dereferences its result without a check.
    if (!known || !PointOf(setUp, held)) continue;
    auto target = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.id == held.id; });
    if (target == targets.end()) target = targets.insert(targets.end(), {held.id, *known, {}});
    target->sights.push_back(i);
  }
  if (targets.empty()) return false;
  std::vector<double> corrections;
  for (const Target& target : targets) {
    // Easting comes first in atan2, which makes the angle run clockwise from north: a target due
    // east gives 90.
    const double azimuth =
        std::atan2(target.known.easting - setUp.at.easting, target.known.northing - setUp.at.northing) * kDegrees;
    double sum = 0, start = 0;
    for (std::size_t k = 0; k < target.sights.size(); ++k) {
      const Sight& sight = m_sights[target.sights[k]].exact;
      const FaceOneReading reading =
          sight.zenith ? InFaceOne(*sight.direction, *sight.zenith, 360) : FaceOneReading{*sight.direction, {}};
      const double difference = Wrapped(azimuth - ToDouble(reading.direction));
      if (k == 0) start = difference;
      // Averaging offsets from the first difference avoids the jump at 180. For 179.99 and -179.99
      // the offsets are 0 and 0.02, so the mean is 180.00, where a plain mean would give 0.
      sum += Wrapped(difference - start);
    }
    corrections.push_back(start + sum / static_cast<double>(target.sights.size()));
  }
  double sum = 0;
  for (const double correction : corrections) sum += Wrapped(correction - corrections.front());
  // Each target counts once here, however many sights it has.
  setUp.correction = Wrapped(corrections.front() + sum / static_cast<double>(corrections.size()));
  // Has to be set before the residuals, or PointOf would leave the new correction out.
  setUp.onInstrumentCircle = false;
  // Each target's residual: how far its points land from its known place.
  double largest = 0;
  for (const Target& target : targets) {
    for (const std::size_t i : target.sights) {
      const Place point = *PointOf(setUp, m_sights[i]);
      const double residual = Distance(point, target.known);
      largest = std::max(largest, residual);
      if (counts && residual > Tolerance(Distance(setUp.at, target.known)) && counts->residualsBeyond++ == 0) {
        counts->firstResidual = setUp.station + ": " + std::string(target.id) + " " + LengthText(residual);
      }
    }
  }
  setUp.backsights = targets.size();
  setUp.largestResidual = largest;
  return true;
}

void Network::Tell(const SetUp& setUp, NetworkCounts* counts) const {
  if (!counts) return;
  if (counts->setUps.size() == NetworkCounts::kTold) {
    ++counts->setUpsNotTold;
    return;
  }
  SetUpPlacement& told = counts->setUps.emplace_back();
  told.number = setUp.number;
  told.station = setUp.station;
  told.source = setUp.source;
  if (setUp.source == SetUpPlacement::Source::Carried) {
    // The first determination is from the set-up placed earliest among those that measured this
    // station. The entry exists, since StationOf reports Carried only after finding it.
    told.carriedFrom = m_setUps[m_determined.at(setUp.station).front().setUp].number;
  }
  if (setUp.onInstrumentCircle) return;
  told.orientation = SetUpPlacement::Orientation::Backsights;
  told.sights = setUp.backsights;
  // Degrees to gon: 45 becomes 50.
  told.correction = FigureText(Wrapped(setUp.correction) * 400.0 / 360.0, 5) + " gon";
  told.largestResidual = LengthText(setUp.largestResidual);
}

void Network::PlaceSights(std::size_t index) {
  SetUp& setUp = m_setUps[index];
  setUp.placed = true;
  if (!setUp.station.empty()) m_placedStations[setUp.station] = setUp.at;
  for (std::size_t i = setUp.first; i < setUp.end; ++i) {
    const HeldSight& held = m_sights[i];
    // Recorded points are not computed anew, and a set-up does not determine its own station.
    if (held.recorded || held.id == setUp.station) continue;
    if (const std::optional<Place> point = PointOf(setUp, held)) {
      m_determined[held.id].push_back({*point, index, Distance(*point, setUp.at)});
    }
  }
}

void Network::Solve(NetworkCounts* counts) {
  // The measurements before the first station, when there are none, leave
  // --station to the first set-up.
  if (m_setUps.size() > 1 && m_setUps[0].station.empty() && m_setUps[0].first == m_setUps[0].end && m_setUps[0].given &&
      !m_setUps[1].recorded) {
    m_setUps[1].given = true;
  }
  // From here on the texts in exact come from the strings the held sight owns, not from what was
  // passed to Add.
  for (HeldSight& held : m_sights) {
    held.exact.id = held.id;
    held.exact.code = held.code;
    held.exact.attributes = held.attributes;
  }
  // A set-up going on from a part already placed.
  for (std::size_t i = 0; i < m_setUps.size(); ++i) {
    // Done before the passes, so that the points of this set-up are there for the first tryPlace.
    if (m_setUps[i].placed) PlaceSights(i);
  }
  const auto tryPlace = [&](std::size_t index) {
    SetUp& setUp = m_setUps[index];
    std::optional<Station> exact;
    const std::optional<Place> at = StationOf(setUp, setUp.source, exact);
    if (!at) return false;
    setUp.at = *at;
    setUp.exactStation = exact;
    setUp.onInstrumentCircle = true;
    // By default only a recorded station keeps its circle; a station from any other source needs a
    // backsight.
    const bool keepsCircle = m_orient == Orient::Recorded || (m_orient == Orient::Default && setUp.recorded);
    // Orient::Backsight keeps a recorded station's circle where it sights no known point.
    if (!keepsCircle && !OrientOnBacksights(setUp, counts) && !(m_orient == Orient::Backsight && setUp.recorded)) {
      // The position is known but the orientation is not. The final count uses this to tell
      // set-ups not oriented from those not placed.
      setUp.waiting = true;
      return false;
    }
    setUp.waiting = false;
    Tell(setUp, counts);
    PlaceSights(index);
    return true;
  };
  // Each further round needs at least one newly placed set-up, so the loop ends. A set-up can wait
  // for one later in the list, as its points are found in the next pass.
  for (bool more = true; more;) {
    more = false;
    for (std::size_t i = 0; i < m_setUps.size(); ++i) {
      if (!m_setUps[i].placed && tryPlace(i)) more = true;
    }
    if (more) continue;
    // Nothing more: the first set-up, placed by --station, keeps its circle.
    for (std::size_t i = 0; i < m_setUps.size() && !more; ++i) {
      SetUp& setUp = m_setUps[i];
      if (setUp.placed || !setUp.given) continue;
      std::optional<Station> exact;
      if (const std::optional<Place> at = StationOf(setUp, setUp.source, exact)) {
        setUp.at = *at;
        setUp.exactStation = exact;
        setUp.onInstrumentCircle = true;
        setUp.waiting = false;
        Tell(setUp, counts);
        PlaceSights(i);
        more = true;
      }
    }
  }
  if (!counts) return;
  for (const SetUp& setUp : m_setUps) {
    if (setUp.placed) continue;
    std::uint64_t sights = 0;
    for (std::size_t i = setUp.first; i < setUp.end; ++i) sights += m_sights[i].recorded ? 0 : 1;
    // A nameless set-up without sights to compute is not reported.
    if (setUp.station.empty() && sights == 0) continue;
    counts->sightsNotPlaced += sights;
    std::uint64_t& count = setUp.waiting ? counts->notOriented : counts->notPlaced;
    std::string& first = setUp.waiting ? counts->firstNotOriented : counts->firstNotPlaced;
    if (count++ == 0) first = setUp.station.empty() ? std::string("(before the first station)") : setUp.station;
  }
  TellClosures(counts);
}

// Compares every place found for a station, measured or known. Fewer than two leave nothing to
// compare, as with a station carried from a single sight.
void Network::TellClosures(NetworkCounts* counts) const {
  for (const SetUp& setUp : m_setUps) {
    if (!setUp.placed || setUp.station.empty()) continue;
    const auto determined = m_determined.find(setUp.station);
    if (determined == m_determined.end()) continue;
    std::vector<Place> places;
    double longest = 0;
    for (const Determination& determination : determined->second) {
      places.push_back(determination.place);
      longest = std::max(longest, determination.length);
    }
    if (const auto known = m_known.find(setUp.station); known != m_known.end()) places.push_back(known->second.place);
    if (places.size() < 2) continue;
    // Once per station, at its first set-up.
    if (&setUp != &*std::find_if(m_setUps.begin(), m_setUps.end(),
                                 [&](const SetUp& other) { return other.placed && other.station == setUp.station; })) {
      continue;
    }
    double largest = 0;
    for (std::size_t a = 0; a < places.size(); ++a) {
      for (std::size_t b = a + 1; b < places.size(); ++b) largest = std::max(largest, Distance(places[a], places[b]));
    }
    // The longest sight sets the tolerance: with sights of 150 m and 250 m, places more than 0.015
    // m apart are counted.
    if (largest > Tolerance(longest) && counts->closuresBeyond++ == 0) {
      counts->firstClosure = setUp.station + " " + LengthText(largest);
    }
    // The list is capped, but closures beyond the tolerance are counted above whether or not they
    // are listed.
    if (counts->closures.size() < NetworkCounts::kTold) {
      counts->closures.push_back({setUp.station, places.size(), LengthText(largest)});
    } else {
      ++counts->closuresNotTold;
    }
  }
}

}  // namespace kestrova
