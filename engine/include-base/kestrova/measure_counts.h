// What the conversions that compute from measurements (survey, points) count of
// the words and of the sights in both faces: part of a run's summary
// (run_summary.h), kept where the measures room can fill it. Nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrova {

// What the conversions that compute from the words in their own units count:
// the survey and points conversions.
struct MeasureCounts {
  std::uint64_t unknownUnitWords = 0;  // words read whose unit character the format does not name
  int unknownUnitWord = 0;             // the first of them: its word index and unit
  unsigned char unknownUnit = 0;
  bool metresAndFeet = false;         // lengths in metres and in feet in one file
  std::uint64_t setUps = 0;           // stations set up by a code block 41 of value 2 or 21
  std::uint64_t undecidedValues = 0;  // left empty: too near a rounding tie to tell its side
};

// One set-up's errors of the instrument, from its targets seen in both faces, as
// its finding tells them: angles in the run's angle unit (gon for the points
// conversion) with 5 decimals and the unit ("0.00175 gon"), a length in the
// run's length unit with 4 decimals and the unit ("0.0012 m").
struct SetUpFaces {
  std::string station;                          // the station's id; empty before the file's first station
  std::uint64_t targets = 0;                    // targets seen in both faces
  std::string collimation, largestCollimation;  // c = ((Hz_II - half circle) - Hz_I) / 2: mean, largest
  std::string index, largestIndex;              // i = (V_I + V_II - full circle) / 2: mean, largest
  std::string largestDistance;                  // the largest difference of a target's faces in SD
  bool needsAdjusting = false;                  // the mean c or i beyond 60 seconds of arc
};

// What the survey and points conversions count of the sights in both faces.
struct FacesCounts {
  // The first set-ups with targets in both faces, each told; a file of more set-ups
  // tells how many more there were, so that the summary does not grow with the input.
  static constexpr std::size_t kSetUpsTold = 100;
  // The most sights of one set-up held at once; a larger set-up is reduced in parts.
  static constexpr std::size_t kSightsHeld = 20000;
  std::vector<SetUpFaces> setUps;
  std::uint64_t setUpsNotTold = 0;
  std::uint64_t setUpsToAdjust = 0;  // set-ups whose mean c or i is beyond 60 seconds of arc
  std::uint64_t faceTwoSights = 0;   // sights in face II, placed by face I's direction and zenith angle
  // --faces mean:
  std::uint64_t reducedTargets = 0;  // targets written as the mean of their sights in both faces
  std::uint64_t reducedSights = 0;   // the sights they had
  std::uint64_t oneFaceTargets = 0;  // targets seen in one face only, written as they are
  std::uint64_t disagreeing = 0;     // targets whose sights disagree beyond the tolerance, written each
  std::string firstDisagreement;     // "point: Hz 75.0″, V 2.0″, SD 3.0 mm", the spreads

  std::uint64_t splitSetUps = 0;  // set-ups of more sights than are held at once, reduced in parts
};

}  // namespace kestrova
