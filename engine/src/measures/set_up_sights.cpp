/*
 * Reduces the sights taken at one station to one mean sight per target, and works out the
 * instrument's collimation and index errors from targets seen in both faces. Keep copies each
 * sight's figures into m_held as it arrives. When the set-up ends, Reduce groups the held sights
 * with FindTargets, computes each target's errors, averages them in TellErrors, then checks each
 * target with Disagreement and averages it with MeanOf. The outcome is left in m_place and m_means
 * for End to write. Errors and tolerances are computed in doubles, while the written means stay
 * exact fractions.
 */
#include "set_up_sights.h"

#include <algorithm>
#include <cmath>

#include "faces.h"
#include "number_text.h"

namespace kestrova {
namespace {

// The seconds of arc beyond which a set-up's mean collimation or index error says
// the instrument wants adjusting.
constexpr double kAdjustSeconds = 60.0;

// `value` in [-circle/2, circle/2).
double Wrapped(double value, int circle) { return value - circle * std::floor(value / circle + 0.5); }

// The mean of `values` taken on the circle: each as its difference from the first.
template <class Values>
double CircularMean(const Values& values, int circle) {
  // Summing differences keeps readings on both sides of zero together: 359.9 and 0.1 on a circle
  // of 360 differ by 0 and 0.2, giving 360.0 and not 180. The result can lie outside the circle,
  // so the caller wraps it. `values` must not be empty.
  double sum = 0;
  for (const double value : values) sum += Wrapped(value - values.front(), circle);
  return values.front() + sum / static_cast<double>(values.size());
}

// Needs at least one value, as does Spread; callers pass only targets that have sights in both
// faces.
double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

// The largest minus the smallest.
double Spread(const std::vector<double>& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return *high - *low;
}

// A length's figure for telling targets apart; below every length where unknown.
double FigureOf(const std::optional<Fraction>& length) { return length ? ToDouble(*length) : -HUGE_VAL; }

// The sum of fractions, kept in lowest terms so that long sums stay small.
Fraction Sum(Fraction a, Fraction b) { return Reduced(Plus(a, b)); }

// Dividing multiplies the denominator, so nothing is rounded; `count` must be above zero.
Fraction Divided(Fraction a, std::size_t count) {
  return Reduced({a.numerator, a.denominator * static_cast<Int128>(count)});
}

}  // namespace

// `counts` may be null: the set-up's errors are then not reported, but targets are still checked
// and averaged.
SetUpSights::SetUpSights(int circle, bool tellGon, MeasureUnit length, Faces faces, FacesTolerance tolerance,
                         FacesCounts* counts)
    : m_circle(circle),
      m_tellGon(tellGon),
      m_length(length),
      m_reduce(faces == Faces::Mean),
      m_tolerance(tolerance),
      m_counts(counts) {}

void SetUpSights::Keep(bool reducible) {
  // The sight's place is the count held so far, so it must be looked up before emplace_back raises
  // that count.
  const Sight& sight = m_reduce ? m_sights[m_held.size()] : m_next;
  Held& held = m_held.emplace_back();
  held.id.assign(sight.id);
  held.reducible = reducible;
  if (m_reduce) {
    held.code.assign(sight.code);
    held.attributes.assign(sight.attributes);
  }
  // A sight that is not reducible is held only to keep its place in the order of writing; its zero
  // figures are never read, since FindTargets skips it.
  if (!reducible) return;
  held.faceTwo = InFaceTwo(*sight.zenith, m_circle);
  if (held.faceTwo) {
    ++m_faceTwoHeld;
    if (m_counts) ++m_counts->faceTwoSights;
  }
  held.direction = ToDouble(*sight.direction);
  held.zenith = ToDouble(*sight.zenith);
  held.slope = ToDouble(*sight.slope);
  held.reflector = FigureOf(sight.reflector);
  held.instrument = FigureOf(sight.instrument);
}

void SetUpSights::FindTargets() {
  m_order.clear();
  m_targets.clear();
  for (std::size_t i = 0; i < m_held.size(); ++i) {
    if (m_held[i].reducible) m_order.push_back(i);
  }
  // One target's sights side by side, each target's in the order of the file. A
  // target is one point id sighted with the same reflector and instrument heights:
  // sighted again at another reflector height, it is another observation.
  const auto compare = [&](std::size_t a, std::size_t b) {
    const Held &x = m_held[a], &y = m_held[b];
    // Unknown heights are all -HUGE_VAL and so compare equal: sights of one id without a recorded
    // height form one target.
    if (const int id = x.id.compare(y.id); id != 0) return id < 0 ? -1 : 1;
    if (x.reflector != y.reflector) return x.reflector < y.reflector ? -1 : 1;
    if (x.instrument != y.instrument) return x.instrument < y.instrument ? -1 : 1;
    return 0;
  };
  // The sort must be stable: the first sight of a target has to be its first in the file, because
  // the mean is written at that place.
  std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; });
  // A target closes at the last index of a run of equals. For ids A A B, i = 0 is passed over, i =
  // 1 closes the span of 2 from 0, and i = 2 the span of 1 from 2. The spans point into m_order,
  // which must not change while m_targets is in use.
  for (std::size_t i = 0, start = 0; i < m_order.size(); ++i) {
    if (i + 1 < m_order.size() && compare(m_order[i], m_order[i + 1]) == 0) continue;
    Target& target = m_targets.emplace_back();
    target.sights = std::span<const std::size_t>(m_order).subspan(start, i + 1 - start);
    for (const std::size_t sight : target.sights) ++(m_held[sight].faceTwo ? target.faceTwo : target.faceOne);
    start = i + 1;
  }
}

// Each two-face target weighs the same, however many sights it has. Without such a target both
// outputs keep the values the caller set. The means are computed even without counts, because
// Disagreement needs them.
void SetUpSights::TellErrors(std::string_view station, const std::vector<Target>& targets, double& collimation,
                             double& index) {
  std::vector<double> collimations, indexes;
  double largestCollimation = 0, largestIndex = 0, largestDistance = 0;
  for (const Target& target : targets) {
    if (target.faceOne == 0 || target.faceTwo == 0) continue;
    collimations.push_back(target.collimation);
    indexes.push_back(target.index);
    largestCollimation = std::max(largestCollimation, std::fabs(target.collimation));
    largestIndex = std::max(largestIndex, std::fabs(target.index));
    largestDistance = std::max(largestDistance, std::fabs(target.distance));
  }
  if (collimations.empty()) return;
  collimation = Mean(collimations);
  index = Mean(indexes);
  if (!m_counts) return;
  const double adjust = SecondsInUnit(kAdjustSeconds, m_circle);
  const bool needsAdjusting = std::fabs(collimation) > adjust || std::fabs(index) > adjust;
  if (needsAdjusting) ++m_counts->setUpsToAdjust;
  // The list of set-ups told is capped, while setUpsToAdjust, counted above, also covers those not
  // listed.
  if (m_counts->setUps.size() == FacesCounts::kSetUpsTold) {
    ++m_counts->setUpsNotTold;
    return;
  }
  m_counts->setUps.push_back({std::string(station), collimations.size(), AngleText(collimation),
                              AngleText(largestCollimation), AngleText(index), AngleText(largestIndex),
                              LengthText(largestDistance), needsAdjusting});
}

std::string SetUpSights::Disagreement(const Target& target, double collimation, double index) const {
  std::vector<double> directions, zeniths, slopes;
  for (const std::size_t i : target.sights) {
    const Held& held = m_held[i];
    // Each sight as face I would read it with the errors taken out.
    directions.push_back(held.faceTwo ? held.direction - m_circle / 2.0 - collimation : held.direction + collimation);
    zeniths.push_back(held.faceTwo ? m_circle - held.zenith + index : held.zenith - index);
    slopes.push_back(held.slope);
  }
  const double start = directions.front();
  // Taken from the first sight, so that 359.9999 and 0.0001 spread by 0.0002 and not by almost a
  // full circle.
  for (double& direction : directions) direction = Wrapped(direction - start, m_circle);
  // A full circle has 1296000 seconds of arc: 3600 to a degree, 3240 to a gon.
  const double toSeconds = 1296000.0 / m_circle;
  const double directionSeconds = Spread(directions) * toSeconds, zenithSeconds = Spread(zeniths) * toSeconds;
  const double metres = Spread(slopes) * (m_length == MeasureUnit::Foot ? 0.3048 : 1.0);
  if (directionSeconds <= m_tolerance.seconds && zenithSeconds <= m_tolerance.seconds &&
      metres * 1000.0 <= m_tolerance.millimetres) {
    return {};
  }
  return m_held[target.sights.front()].id + ": Hz " + FigureText(directionSeconds, 1) + "\u2033, V " +
         FigureText(zenithSeconds, 1) + "\u2033, SD " + FigureText(metres * 1000.0, 1) + " mm";
}

Sight SetUpSights::MeanOf(const Target& target) const {
  const Sight& firstSight = m_sights[target.sights.front()];
  // Directions are averaged as turns from this reading, which is added back at the end; a plain
  // average of 399.999 and 0.001 gon would point the opposite way, at 200.
  const FaceOneReading start = InFaceOne(*firstSight.direction, *firstSight.zenith, m_circle);
  Fraction turns{}, zeniths{}, slopes{}, horizontals{}, heights{};
  bool everyHorizontal = true, everyHeight = true;
  for (const std::size_t i : target.sights) {
    const Sight& sight = m_sights[i];
    const FaceOneReading reading = InFaceOne(*sight.direction, *sight.zenith, m_circle);
    turns = Sum(turns, AngleBetween(reading.direction, start.direction, m_circle));
    zeniths = Sum(zeniths, reading.zenith);
    slopes = Sum(slopes, *sight.slope);
    // Once one sight lacks the value the flag stays false, which guards the dereference below and
    // leaves the mean without a value.
    everyHorizontal = everyHorizontal && sight.horizontal;
    if (everyHorizontal) horizontals = Sum(horizontals, *sight.horizontal);
    everyHeight = everyHeight && sight.height;
    if (everyHeight) heights = Sum(heights, *sight.height);
  }
  const std::size_t count = target.sights.size();
  // Whatever is not averaged, such as the id, code, attributes and heights, comes from the first
  // sight. The text views point into m_held, so the means must be written before that is cleared.
  Sight mean = firstSight;
  mean.direction = Reduced(OnCircle(Plus(start.direction, Divided(turns, count)), m_circle));
  mean.zenith = Divided(zeniths, count);
  mean.slope = Divided(slopes, count);
  mean.horizontal = everyHorizontal ? std::optional<Fraction>(Divided(horizontals, count)) : std::nullopt;
  mean.height = everyHeight ? std::optional<Fraction>(Divided(heights, count)) : std::nullopt;
  return mean;
}

void SetUpSights::Reduce(std::string_view station) {
  // Without a face-II sight there is nothing to tell, nor to reduce.
  if (m_faceTwoHeld == 0 && !m_reduce) return;
  FindTargets();
  std::vector<Target>& targets = m_targets;
  const double half = m_circle / 2.0;
  for (Target& target : targets) {
    if (target.faceOne == 0 || target.faceTwo == 0) continue;
    std::vector<double> directions[2], zeniths[2], slopes[2];
    for (const std::size_t i : target.sights) {
      const Held& held = m_held[i];
      const int face = held.faceTwo ? 1 : 0;
      directions[face].push_back(held.direction - face * half);
      zeniths[face].push_back(held.zenith);
      slopes[face].push_back(held.slope);
    }
    // The half circle is already off the face-II directions. For Hz 359.999 and 180.003 on 360 the
    // difference is 0.003 - 359.999 = -359.996, which wraps to 0.004 and gives c = 0.002.
    target.collimation =
        Wrapped(CircularMean(directions[1], m_circle) - CircularMean(directions[0], m_circle), m_circle) / 2;
    target.index = (Mean(zeniths[0]) + Mean(zeniths[1]) - m_circle) / 2;
    target.distance = Mean(slopes[1]) - Mean(slopes[0]);
  }
  double collimation = 0, index = 0;
  TellErrors(station, targets, collimation, index);
  if (!m_reduce) return;

  // The views are set only now, when m_held no longer grows: growth moves its strings, and short
  // ones keep their text inside the object. It must come before MeanOf, which copies these views.
  for (std::size_t i = 0; i < m_held.size(); ++i) {
    m_sights[i].id = m_held[i].id;
    m_sights[i].code = m_held[i].code;
    m_sights[i].attributes = m_held[i].attributes;
  }
  // Sights that no reduced target claims keep this mark: those not reducible, those seen in one
  // face and those that disagree.
  m_place.assign(m_held.size(), kAsItIs);
  for (const Target& target : targets) {
    if (target.faceOne == 0 || target.faceTwo == 0) {
      if (m_counts) ++m_counts->oneFaceTargets;
      continue;
    }
    if (const std::string why = Disagreement(target, collimation, index); !why.empty()) {
      // The text is kept only while the count is still zero, so later disagreements add to the
      // count alone.
      if (m_counts && m_counts->disagreeing++ == 0) m_counts->firstDisagreement = why;
      continue;
    }
    // All sights are marked left out first, then the first one is given the index its mean is
    // about to take in m_means.
    for (const std::size_t i : target.sights) m_place[i] = kLeftOut;
    m_place[target.sights.front()] = static_cast<std::ptrdiff_t>(m_means.size());
    m_means.push_back(MeanOf(target));
    if (m_counts) {
      ++m_counts->reducedTargets;
      m_counts->reducedSights += target.sights.size();
    }
  }
}

std::string SetUpSights::AngleText(double value) const {
  // Degrees become gon by 400/360, so 0.009 deg is told as 0.01 gon.
  if (m_tellGon && m_circle == 360) return FigureText(value * 400.0 / 360.0, 5) + " gon";
  return FigureText(value, 5) + (m_circle == 400 ? " gon" : " deg");
}

std::string SetUpSights::LengthText(double value) const {
  return FigureText(value, 4) + (m_length == MeasureUnit::Foot ? " ft" : " m");
}

}  // namespace kestrova
