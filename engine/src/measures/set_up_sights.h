// The sights of one set-up, held till the set-up ends (a station line, a set-up
// block, the end of the file): a target (one point id) seen in both faces tells
// the instrument's collimation error c = ((Hz_II - half circle) - Hz_I) / 2 and
// index error i = (V_I + V_II - full circle) / 2, and under Faces::Mean its
// sights are written once, as their mean: the mean direction taken on the circle
// and the mean zenith angle (both as face I reads them, faces.h), the mean slope
// distance, the mean 32 and 83 where every sight has one. A target whose sights
// disagree beyond the tolerance once the set-up's c and i are taken out is written
// sight by sight, as is one seen in one face only. Sights of one id at another
// reflector or instrument height are another target. The means are exact; the errors and the tolerance are
// figures for people, computed in doubles. At most FacesCounts::kSightsHeld are
// held: a larger set-up is reduced in parts, so that memory does not grow with
// the input.
// Nothing here throws but std::bad_alloc.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kestrova/gsi_units.h"
#include "kestrova/measure_counts.h"
#include "kestrova/measure_options.h"
#include "sight.h"

namespace kestrova {

class SetUpSights {
public:
  // Sights in a unit of which `circle` make a full circle; the errors told in gon
  // when `tellGon`, else in the sights' unit; lengths in `length`.
  SetUpSights(int circle, bool tellGon, MeasureUnit length, Faces faces, FacesTolerance tolerance, FacesCounts* counts);

  // The sight to fill next, every member of it: under Faces::Mean a place among
  // the held ones, so that it is not copied again, else one of its own. A set-up
  // that holds FacesCounts::kSightsHeld already is ended first, as End does, and
  // goes on in a new part.
  template <class Write>
  Sight& Next(std::string_view station, Write&& write) {
    if (m_held.size() >= FacesCounts::kSightsHeld) {
      const bool counted = m_split;
      End(station, write);
      if (!counted && m_counts && m_reduce) ++m_counts->splitSetUps;
      m_split = true;
    }
    if (!m_reduce) return m_next;
    if (m_held.size() == m_sights.size()) m_sights.emplace_back();
    return m_sights[m_held.size()];
  }

  // Takes the sight Next gave, once filled: under Faces::Each it is written at
  // once through write(const Sight&), and held for the errors when `reducible`
  // (it has Hz, V and a slope distance above 0); under Faces::Mean it is held.
  template <class Write>
  void Take(bool reducible, Write&& write) {
    if (!m_reduce) write(m_next);
    if (reducible || m_reduce) Keep(reducible);
  }

  // Ends the set-up of station `station` (its id), tells its errors, and under
  // Faces::Mean calls write(const Sight&) for each sight to write, in the order of
  // the file, a reduced target at the place of its first sight.
  template <class Write>
  void End(std::string_view station, Write&& write) {
    Reduce(station);
    if (m_reduce) {
      for (std::size_t i = 0; i < m_held.size(); ++i) {
        if (m_place[i] == kAsItIs) write(m_sights[i]);
        if (m_place[i] >= 0) write(m_means[static_cast<std::size_t>(m_place[i])]);
      }
    }
    m_held.clear();
    m_faceTwoHeld = 0;
    m_means.clear();
    m_split = false;
  }

private:
  // A held sight: the figures the errors and targets are found by.
  struct Held {
    std::string id, code, attributes;  // the code and attributes under Faces::Mean only
    bool reducible = false;
    bool faceTwo = false;
    double direction = 0, zenith = 0, slope = 0;
    double reflector = 0, instrument = 0;  // -HUGE_VAL where unknown
  };
  // One target's sights, in the order of the file.
  struct Target {
    std::span<const std::size_t> sights;  // in m_order
    std::size_t faceOne = 0, faceTwo = 0;
    double collimation = 0, index = 0, distance = 0;  // where in both faces
  };

  // Holds the sight Next gave; counts it when in face II.
  void Keep(bool reducible);
  void Reduce(std::string_view station);
  // Finds the targets of the held sights, into m_targets.
  void FindTargets();
  void TellErrors(std::string_view station, const std::vector<Target>& targets, double& collimation, double& index);
  // Why the target's sights disagree; empty when they agree.
  std::string Disagreement(const Target& target, double collimation, double index) const;
  Sight MeanOf(const Target& target) const;
  std::string AngleText(double value) const;
  std::string LengthText(double value) const;

  int m_circle;
  bool m_tellGon;
  MeasureUnit m_length;
  bool m_reduce;
  FacesTolerance m_tolerance;
  FacesCounts* m_counts;
  std::vector<Held> m_held;
  // Under Faces::Mean the held sights whole, beside m_held (and places kept for
  // more); their id, code and attributes name its strings once the set-up ends (they move
  // while sights are held).
  std::vector<Sight> m_sights;
  Sight m_next;                      // under Faces::Each
  std::size_t m_faceTwoHeld = 0;     // of the reducible sights held
  std::vector<std::size_t> m_order;  // the reducible sights, target by target
  std::vector<Target> m_targets;
  // Under Faces::Mean, where each held sight goes: written as it is, left out (a
  // reduced target's later sights), or the index of its target's mean.
  static constexpr std::ptrdiff_t kAsItIs = -1, kLeftOut = -2;
  std::vector<std::ptrdiff_t> m_place;
  std::vector<Sight> m_means;
  bool m_split = false;  // this set-up was ended once already for want of room
};

}  // namespace kestrova
