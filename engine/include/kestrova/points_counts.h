// What the points conversion counts of a file, and the set-ups it placed.
// Plain values: nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrova {

// How one set-up of a points conversion was placed and oriented, as its finding
// tells it: angles in gon with 5 decimals and the unit, lengths in the run's unit
// with 4 decimals and the unit.
struct SetUpPlacement {
  enum class Source {
    Recorded,  // the station line's 84, 85
    Control,   // the control list
    Given,     // --station
    Carried,   // computed by an earlier set-up's sights (`carriedFrom`: its number, from 1)
  };
  enum class Orientation {
    Instrument,  // the circle as the instrument oriented it
    Backsights,  // on `sights` targets of known coordinates
  };
  std::uint64_t number = 0;  // the set-up's place in the file, from 1
  std::string station;       // its id; empty before the file's first station
  Source source = Source::Recorded;
  std::uint64_t carriedFrom = 0;
  Orientation orientation = Orientation::Instrument;
  std::uint64_t sights = 0;
  std::string correction;       // Backsights: the orientation correction
  std::string largestResidual;  // Backsights: the largest distance of a backsight's point from its known place
};

// A station placed more than once: by several set-ups, or by one and known too.
struct StationClosure {
  std::string station;
  std::uint64_t determinations = 0;
  std::string largestDifference;  // the run's length unit, 4 decimals and the unit
};

// What the points conversion counts of set-ups it placed and oriented itself.
struct NetworkCounts {
  static constexpr std::size_t kTold = 100;  // set-ups and closures each, the rest counted
  // The most sights held for placing set-ups; more are placed in parts.
  static constexpr std::size_t kSightsHeld = 200000;
  std::vector<SetUpPlacement> setUps;
  std::uint64_t setUpsNotTold = 0;
  std::vector<StationClosure> closures;
  std::uint64_t closuresNotTold = 0;
  std::uint64_t notPlaced = 0;        // set-ups whose station nothing coordinates
  std::string firstNotPlaced;         // its station
  std::uint64_t notOriented = 0;      // set-ups placed but without a sight to a known point
  std::string firstNotOriented;       // its station
  std::uint64_t sightsNotPlaced = 0;  // the sights of those set-ups: no point
  std::uint64_t residualsBeyond = 0;  // backsights beyond 10 mm + 20 ppm of their length
  std::string firstResidual;          // "station: point 0.0312 m"
  std::uint64_t closuresBeyond = 0;   // stations whose determinations differ beyond that
  std::string firstClosure;           // "station 0.0312 m"
  std::uint64_t heightsGiven = 0;     // points computed with a given instrument or reflector height
  std::uint64_t heldInParts = 0;      // times the held sights filled kSightsHeld and were placed in parts
};

// What the points conversion counts.
struct PointsCounts {
  std::uint64_t recorded = 0;              // points whose coordinates the instrument recorded (81, 82)
  std::uint64_t computed = 0;              // points computed from a station and a measurement
  std::uint64_t stations = 0;              // station lines written as points
  std::uint64_t noStation = 0;             // measurements before any station (and without --station)
  std::uint64_t stationUnknown = 0;        // measurements under a station without easting and northing
  std::uint64_t noHorizontal = 0;          // measurements without a value of Hz
  std::uint64_t noDistance = 0;            // measurements without a slope distance, or without 32 and V
  std::uint64_t noHeight = 0;              // points written with an empty height
  std::uint64_t repeatedIds = 0;           // points with the id of the point written before (two faces)
  std::uint64_t tiesRoundedUp = 0;         // coordinates too near a rounding tie to prove its side: rounded up
  std::uint64_t attributesNotWritten = 0;  // points with attributes (72-79) the layout did not write
  bool extentsUnknown = false;             // a DXF written to a stream, whose extents and layers could not be set
  // A drawing's layers: codes whose layer name differs from the code (the first
  // told: "code -> LAYER"), and points of codes past the layers a drawing holds.
  std::uint64_t layersRenamed = 0;
  std::string firstRenamed;
  std::uint64_t pointsPastLayers = 0;
  std::uint64_t layersNotListed = 0;  // a drawing on a stream: its codes' layers, not in its layer table
};

}  // namespace kestrova
