// What a conversion run found in its GSI file, and the findings that mean the data
// file is probably not what the user wants. Nothing here throws but std::bad_alloc.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kestrova/convert_options.h"
#include "kestrova/gsi_units.h"
#include "kestrova/measure_counts.h"
#include "kestrova/summary_words.h"
#include "kestrova/word_numbers.h"

namespace kestrova {

// What the classic conversion counts.
struct ClassicCounts {
  std::uint64_t dataLinesWithoutPointWord = 0;  // no "*11" at a word start: column 1 is 0
  std::uint64_t dataLinesWithoutElevation = 0;  // no word 83: column 6 is minus the station height
  std::uint64_t dataLinesWithCommaInId = 0;     // a point id with a comma: more than six fields
  std::uint64_t gsi8Blocks = 0;                 // lines that start with word 11 without "*"
  // For each word, how often each unit character (position 6 of the word) occurs:
  // in data lines, and word 86 in station lines.
  std::array<std::array<std::uint64_t, 256>, kSummaryWords> units{};
};

// What the survey conversion counts.
struct SurveyCounts {
  std::uint64_t computedHorizontal = 0;  // data lines whose horizontal distance is SD sin V
  std::uint64_t computedHeight = 0;      // data lines whose height difference is ih + SD cos V - th
  std::uint64_t noHorizontal = 0;        // left empty: no word 32 and no vertical angle
  std::uint64_t noHeight = 0;            // left empty: no 83 with a station 86, nor V, ih and th
};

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
  std::uint64_t recorded = 0;        // points whose coordinates the instrument recorded (81, 82)
  std::uint64_t computed = 0;        // points computed from a station and a measurement
  std::uint64_t stations = 0;        // station lines written as points
  std::uint64_t noStation = 0;       // measurements before any station (and without --station)
  std::uint64_t stationUnknown = 0;  // measurements under a station without easting and northing
  std::uint64_t noHorizontal = 0;    // measurements without a value of Hz
  std::uint64_t noDistance = 0;      // measurements without a slope distance, or without 32 and V
  std::uint64_t noHeight = 0;        // points written with an empty height
  std::uint64_t repeatedIds = 0;     // points with the id of the point written before (two faces)
  std::uint64_t tiesRoundedUp = 0;   // coordinates too near a rounding tie to prove its side: rounded up
  bool extentsUnknown = false;       // a DXF written to a stream, whose extents could not be set
};

// One levelling line, as its finding tells it.
struct LevellingLine {
  int method = 0;  // 1 BF, 2 BFFB, 3 aBF, 4 aBFFB
  std::uint64_t setUps = 0;
  std::string startPoint, endPoint;
  std::string startHeight, endHeight;  // m, 5 decimals; empty when unknown
  std::string length, balance;         // m, 3 decimals: back plus fore distances, back minus fore
};

// The method's name: "BF", "BFFB", "aBF", "aBFFB", or "?" for another number.
const char* LevellingMethodName(int method) noexcept;

// What the levelling conversion counts.
struct LevellingCounts {
  // The first lines, each told; a file of more lines tells how many more there were,
  // so that the summary does not grow with the input.
  static constexpr std::size_t kLinesTold = 100;
  std::vector<LevellingLine> lines;
  std::uint64_t linesNotTold = 0;
  std::uint64_t heightMismatches = 0;  // result lines whose 83 is more than 0.00001 m off the computed height
  std::string firstMismatch;           // the first of them: "point: recorded / computed" height
  std::uint64_t readingsOutside = 0;   // readings before any line, or of a set-up without back and fore sight
  std::uint64_t linesWithoutStart = 0;
  std::uint64_t cutShort = 0;  // BFFB set-ups without their second pair, reduced from the first
};

// Counted in the one pass of the run: what every conversion counts, then the
// block of the run's own conversion.
struct RunSummary {
  Conversion conversion = Conversion::Classic;  // set by the run
  std::uint64_t linesRead = 0;
  std::uint64_t stationLines = 0;
  std::uint64_t measurementLines = 0;
  std::uint64_t dataLines = 0;               // written
  std::uint64_t droppedWithoutDistance = 0;  // measurements without a slope distance (no word, or no value)
  std::uint64_t droppedZeroDistance = 0;     // measurements whose slope distance is 0 (or below)
  bool stoppedAtCtrlZ = false;               // a Ctrl-Z byte ended the reading before the end
  std::uint64_t bytesAfterCtrlZ = 0;
  bool crWithoutLf = false;  // CR bytes but no LF at all, where CR ends no line: the file was one line

  ClassicCounts classic;
  MeasureCounts measures;
  SurveyCounts survey;
  FacesCounts faces;
  PointsCounts points;
  NetworkCounts network;
  LevellingCounts levelling;
};

enum class FindingKind {
  NoDataLine,      // a non-empty file gave no data line
  WordUnit,        // a word's unit makes the fixed scale wrong by `factor`
  Gsi8Blocks,      // GSI-8 blocks: their point ids read as 0
  NoElevation,     // data lines without word 83
  StoppedAtCtrlZ,  // bytes after a Ctrl-Z were not read
  CrOnlyLineEnds,  // the whole file was one line
  CommaInPointId,  // data lines with more than six fields
  // The survey conversion's:
  ComputedHorizontal,  // horizontal distances computed from SD and V
  ComputedHeight,      // height differences computed from ih, SD, V and th
  NoHorizontal,        // horizontal distances left empty
  NoHeight,            // height differences left empty
  UndecidedValues,     // computed values left empty: too near a rounding tie
  // The points conversion's:
  PointsRecorded,     // points whose coordinates the instrument recorded
  PointsComputed,     // points computed from a station and a measurement
  NoStation,          // measurements before any station: no point
  StationUnknown,     // measurements under a station without coordinates: no point
  NoHorizontalAngle,  // measurements without Hz: no point
  NoDistance,         // measurements without a distance: no point
  StationSetUps,      // stations set up by code blocks 41
  PointHeightsEmpty,  // points written without a height
  RepeatedPointIds,   // consecutive points with one id (two faces: both written)
  TiesRoundedUp,      // coordinates too near a rounding tie to prove its side: rounded up
  ExtentsUnknown,     // a DXF on a stream without its extents
  // The points conversion's set-ups it placed:
  SetUpPlaced,         // a set-up's station and orientation (`placement`)
  MoreSetUpsPlaced,    // set-ups past the ones told
  StationClosureTold,  // a station placed more than once (`closure`)
  MoreClosures,        // closures past the ones told
  SetUpsNotPlaced,     // set-ups whose station nothing coordinates (`text`: the first)
  SetUpsNotOriented,   // set-ups without a sight to a known point (`text`: the first)
  ResidualsBeyond,     // backsights beyond 10 mm + 20 ppm (`text`: the first)
  ClosuresBeyond,      // stations whose determinations differ beyond that (`text`: the first)
  HeightsGiven,        // points computed with a given instrument or reflector height
  NetworkTooLarge,     // set-ups held past the most sights, placed in parts
  // The levelling conversion's:
  LevellingLineDone,   // a line's method, set-ups, start, end, length and balance (`line`)
  MoreLevellingLines,  // lines past the ones told
  HeightMismatch,      // set-ups whose height differs from the instrument's own (`text`: the first)
  ReadingsOutside,     // readings outside a set-up
  NoStartHeight,       // lines without a start height
  SetUpCutShort,       // BFFB set-ups reduced from their first pair
  // The survey and points conversions' of the two faces:
  SetUpFaceErrors,     // a set-up's collimation and index errors (`faces`)
  MoreFaceSetUps,      // set-ups past the ones told
  InstrumentToAdjust,  // set-ups whose mean collimation or index error is beyond 60 seconds of arc
  FacesReduced,        // targets written as the mean of their faces (`sights`: how many sights)
  OneFaceTargets,      // targets seen in one face only, written as they are
  FacesDisagree,       // targets beyond the tolerance, written sight by sight (`text`: the first)
  SetUpsSplit,         // set-ups of too many sights, reduced in parts
  UnknownUnit,         // words without a value for their unit character (`word`: its index)
  MetresAndFeet,       // lengths in both
};

struct Finding {
  FindingKind kind;
  std::uint64_t count = 0;              // lines, blocks, words or bytes concerned
  SummaryWord word = kHorizontalAngle;  // WordUnit only
  unsigned char unit = 0;               // WordUnit and UnknownUnit
  int factor = 1;                       // WordUnit only: how many times too small the values are
  int wordIndex = 0;                    // UnknownUnit only: the first such word's index
  LevellingLine line = {};              // LevellingLineDone only
  std::string text = {};                // HeightMismatch, FacesDisagree and the network's: the first one
  SetUpFaces faces = {};                // SetUpFaceErrors only
  SetUpPlacement placement = {};        // SetUpPlaced only
  StationClosure closure = {};          // StationClosureTold only
  std::uint64_t sights = 0;             // FacesReduced only
};

// The findings of a run of summary.conversion in the given scaling; none for a
// GSI-16 file with angles in units 2-4, lengths in unit 8 and word 83. Unit and
// GSI-8 findings are what WordScaling::FileUnits mends, so that scaling has none
// of them. Other conversions than the classic one have their own findings (the
// scaling is not used then).
std::vector<Finding> FindingsOf(const RunSummary& summary, WordScaling scaling);

// For a conversion's own findings (ConversionInfo::findings): each count above 0
// as a finding of its kind.
inline void AppendCounts(std::initializer_list<std::pair<FindingKind, std::uint64_t>> counts,
                         std::vector<Finding>& findings) {
  for (const auto& [kind, count] : counts) {
    if (count > 0) findings.push_back({kind, count});
  }
}

// Whether converting again with WordScaling::FileUnits would mend a finding.
bool FileUnitsWouldHelp(const std::vector<Finding>& findings);

}  // namespace kestrova
