// Set-ups the file does not coordinate, placed and oriented once the whole file is
// read. A set-up's station takes the coordinates the file records (84, 85), else
// the control list's, else --station's (the first set-up only), else the mean of
// what earlier placed set-ups computed for that point. A station line keeps its
// circle as the instrument oriented it (unless Orient::Backsight); any other
// set-up is oriented on its sights to known points (the control list, recorded
// stations, stations already placed): the correction is the mean on the circle
// of (azimuth from the coordinates - direction), each target's residual kept as
// the distance of its point from its known place. Set-ups are tried in file
// order, again and again while more get placed, so that a file whose set-ups come
// in any order converts; when nothing more can be placed, the first set-up, placed
// by --station, keeps its circle (a local system). The sights of a set-up that
// cannot be placed give no point, counted with the reason.
//
// Coordinates from a recorded, controlled or given station on the instrument's
// circle stay exact (the points conversion computes them); the others come from an
// orientation or a carried station, which no fraction holds, and are computed in
// double precision with Kestrova's own sine and cosine (std::atan2 for the
// azimuths), rounded half up at the 4th decimal. At most
// NetworkCounts::kSightsHeld sights are held. Nothing here throws but
// std::bad_alloc.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "control_list.h"
#include "kestrova/convert_options.h"
#include "kestrova/run_summary.h"
#include "sight.h"
#include "station_tracker.h"

namespace kestrova {

class Network {
public:
  // A point in doubles, its height unknown where NaN.
  struct Place {
    double easting = 0, northing = 0, height = 0;
    bool hasHeight = false;
  };
  struct HeldSight {
    std::string id, code, attributes;
    Sight exact;            // its id, code and attributes name the strings above once Solve has run
    bool recorded = false;  // 81 and 82: written as they are
  };
  struct SetUp {
    std::size_t number = 0;                 // in the file, from 1
    std::string station, code, attributes;  // the station's id and remarks
    std::optional<Station> recorded;        // 84 and 85 (86) of a station line
    bool stationLine = false;
    bool given = false;              // placed by --station when nothing else places it
    bool continued = false;          // a later part of a set-up held in parts: its station is written already
    std::size_t first = 0, end = 0;  // its sights
    // What Solve found:
    bool placed = false;
    bool waiting = false;  // placed but not yet oriented
    SetUpPlacement::Source source = SetUpPlacement::Source::Recorded;
    std::optional<Station> exactStation;  // recorded, control or given
    Place at;                             // the station in doubles, always
    bool onInstrumentCircle = false;      // else corrected by `correction` degrees
    double correction = 0;
    std::size_t backsights = 0;  // targets it was oriented on
    double largestResidual = 0;
  };

  Network(const ConvertOptions& options, MeasureUnit length);

  // Whether rows are held for Solve rather than written as they come.
  bool Holding() const { return m_holding; }
  // Whether a set-up must be held: the control list or Orient::Backsight asks for
  // every set-up, a station without coordinates for itself and those after it.
  void HoldFromNowIf(bool uncoordinated) { m_holding = m_holding || uncoordinated; }
  // Whether a recorded station ends the holding: without a control list or
  // Orient::Backsight, what was held is placed with what is known by then, so
  // that memory stays bounded in a file of recorded stations.
  bool EndsHolding() const { return m_holding && !m_holdAll; }
  // Forgets what was held, once written; the stations known and placed stay.
  // `goOn`: the current set-up goes on (no more sights could be held).
  void Forget(bool goOn);

  // A set-up begins: a station line or set-up block with `station`'s id, or the
  // measurements before the first; `given`: --station places it when nothing else
  // does.
  void BeginSetUp(std::string_view station, std::string_view code, std::string_view attributes,
                  const std::optional<Station>& recorded, bool stationLine, bool given);
  // A sight of the current set-up; false when no more are held (counted).
  bool Add(const Sight& sight, bool recorded);

  // Places and orients every held set-up, and tells them in `counts`.
  void Solve(NetworkCounts* counts);

  const ControlList* Control() const { return m_control; }
  const std::vector<SetUp>& SetUps() const { return m_setUps; }
  const std::vector<HeldSight>& Sights() const { return m_sights; }
  // The point of a sight of a placed set-up, in doubles; nullopt where it has no
  // direction or distance.
  std::optional<Place> PointOf(const SetUp& setUp, const HeldSight& sight) const;

private:
  struct Known {
    Place place;
    bool station = false;  // a station: a backsight for orientation
  };
  std::optional<Place> StationOf(const SetUp& setUp, SetUpPlacement::Source& source,
                                 std::optional<Station>& exact) const;
  // Orients a placed set-up on its backsights; false when it has none.
  bool OrientOnBacksights(SetUp& setUp, NetworkCounts* counts);
  void PlaceSights(std::size_t index);
  void Tell(const SetUp& setUp, NetworkCounts* counts) const;
  void TellClosures(NetworkCounts* counts) const;
  std::string LengthText(double value) const;
  double Tolerance(double length) const;

  const ControlList* m_control;
  Orient m_orient;
  std::optional<Station> m_given;
  MeasureUnit m_length;
  bool m_holding;
  bool m_holdAll;              // the control list or Orient::Backsight: every set-up
  std::size_t m_numbered = 0;  // set-ups numbered so far
  std::vector<SetUp> m_setUps;
  std::vector<HeldSight> m_sights;  // room for them all set aside at first: none is copied as it grows
  // What placed set-ups computed for each point id, and which set-up.
  struct Determination {
    Place place;
    std::size_t setUp;
    double length;
  };
  // Their mean: of the eastings and northings, and of the heights of those that
  // have one.
  static Place MeanOf(const std::vector<Determination>& determinations);
  std::unordered_map<std::string, std::vector<Determination>> m_determined;
  std::unordered_map<std::string, Place> m_placedStations;
  std::unordered_map<std::string, Known> m_known;  // control points and recorded stations
};

}  // namespace kestrova
