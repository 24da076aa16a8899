// What a conversion run found in its GSI file, and the findings that mean the data
// file is probably not what the user wants. Nothing here throws but std::bad_alloc.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kestrova/classic_counts.h"
#include "kestrova/convert_options.h"
#include "kestrova/gsi_units.h"
#include "kestrova/levelling_counts.h"
#include "kestrova/measure_counts.h"
#include "kestrova/points_counts.h"
#include "kestrova/summary_words.h"
#include "kestrova/survey_counts.h"
#include "kestrova/word_numbers.h"

namespace kestrova {

// Counted in the one pass of the run: what every conversion counts, then the
// block of the run's own conversion (each declared with its conversion).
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

// Every kind of finding, in the order of their rooms: the run's, then each
// conversion's. Each kind's texts are with its conversion in the faces.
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
  PointsRecorded,        // points whose coordinates the instrument recorded
  PointsComputed,        // points computed from a station and a measurement
  NoStation,             // measurements before any station: no point
  StationUnknown,        // measurements under a station without coordinates: no point
  NoHorizontalAngle,     // measurements without Hz: no point
  NoDistance,            // measurements without a distance: no point
  StationSetUps,         // stations set up by code blocks 41
  PointHeightsEmpty,     // points written without a height
  RepeatedPointIds,      // consecutive points with one id (two faces: both written)
  TiesRoundedUp,         // coordinates too near a rounding tie to prove its side: rounded up
  ExtentsUnknown,        // a DXF on a stream without its extents
  AttributesNotWritten,  // points whose attributes (72-79) the layout does not write
  LayersRenamed,         // codes drawn on a layer whose name differs from them (`text`: the first)
  PointsPastLayers,      // points of codes past the layers a drawing holds, on POINTS
  LayersNotListed,       // a DXF on a stream: its codes' layers not in its layer table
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
  // Keep this last: the faces' tables of texts hold one for each kind before it.
  Count,
};
inline constexpr std::size_t kFindingKinds = static_cast<std::size_t>(FindingKind::Count);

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

// Whether a finding tells what the run did (points computed, a levelling line's
// summary, a set-up's orientation) rather than that the data file may not hold
// what was wanted: the dialog shows the one as information, the other as a
// warning.
bool IsInformation(const Finding& finding);

// Whether converting again with WordScaling::FileUnits would mend a finding.
bool FileUnitsWouldHelp(const std::vector<Finding>& findings);

}  // namespace kestrova
