#include "run_report.h"

#include <cstdio>

namespace kestrova::cli {
namespace {

constexpr const char* kWordMeaning[kSummaryWords] = {
    "horizontal angle",    "vertical angle",  "slope distance",
    "horizontal distance", "point elevation", "station elevation",
};

std::string UnitText(unsigned char unit) {
  if (unit > ' ' && unit < 127) return std::string(1, static_cast<char>(unit));
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", unit);
  return text;
}

const char* UnitName(UnitKind kind) {
  switch (kind) {
    case UnitKind::Standard: return "";  // never a finding
    case UnitKind::Mil: return "mil";
    case UnitKind::MetresMillimetre: return "metres to 1 mm";
    case UnitKind::FeetThousandth: return "feet to 1/1000 ft";
    case UnitKind::MetresTenthMillimetre: return "metres to 1/10 mm";
    case UnitKind::FeetTenThousandth: return "feet to 1/10000 ft";
  }
  return "";
}

std::string Lines(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string DescribeFinding(const Finding& finding, Conversion conversion) {
  switch (finding.kind) {
    case FindingKind::NoDataLine:
      return "no data line written from " + Lines(finding.count, "line", "lines") + ": the file holds no " +
             InfoOf(conversion).dataLineNeeds;
    case FindingKind::WordUnit:
      return "word " + std::to_string(kSummaryWordIndex[finding.word]) + " (" + kWordMeaning[finding.word] +
             ") is in unit " + UnitText(finding.unit) + " (" + UnitName(UnitKindOf(finding.word, finding.unit)) +
             ") on " + Lines(finding.count, "line", "lines") + ": its values are written " +
             std::to_string(finding.factor) + " times too small; --units converts in the file's own units";
    case FindingKind::Gsi8Blocks:
      return Lines(finding.count, "GSI-8 block", "GSI-8 blocks") +
             ": point ids are written as 0 and distances in 1/100 mm; --units reads them";
    case FindingKind::NoElevation:
      return Lines(finding.count, "data line has", "data lines have") +
             " no word 83 (point elevation): column 6 is minus the station height";
    case FindingKind::StoppedAtCtrlZ:
      return "a Ctrl-Z byte ended the file: " + Lines(finding.count, "byte", "bytes") + " after it not converted";
    case FindingKind::CrOnlyLineEnds: return "the file has CR-only line ends and was read as one line";
    case FindingKind::CommaInPointId:
      return Lines(finding.count, "data line has", "data lines have") +
             " a point id with a comma: such a line has more than six fields";
    case FindingKind::ComputedHorizontal:
      return Lines(finding.count, "data line has its", "data lines have their") +
             " horizontal distance computed as SD sin V (no word 32)";
    case FindingKind::ComputedHeight:
      return Lines(finding.count, "data line has its", "data lines have their") +
             " height difference computed as ih + SD cos V - th (no word 83 with a station height 86)";
    case FindingKind::NoHorizontal:
      return Lines(finding.count, "data line has", "data lines have") +
             " no horizontal distance: no word 32 and no vertical angle";
    case FindingKind::NoHeight:
      return Lines(finding.count, "data line has", "data lines have") +
             " no height difference: no word 83 with a station height 86, and no vertical angle, instrument "
             "height (88) or reflector height (87) to compute it";
    case FindingKind::UnknownUnit:
      return Lines(finding.count, "word has", "words have") +
             " a unit character the GSI format does not name (first: word " + std::to_string(finding.wordIndex) +
             " in unit " + UnitText(finding.unit) + "): their values are left empty";
    case FindingKind::PointsRecorded:
      return Lines(finding.count, "point was", "points were") + " written with the coordinates the instrument recorded";
    case FindingKind::PointsComputed:
      return Lines(finding.count, "point was", "points were") + " computed from a station and a measurement";
    case FindingKind::NoStation:
      return Lines(finding.count, "measurement", "measurements") +
             " before any station: no point; --station E,N[,H] gives them one (--station 0,0,0: a local system)";
    case FindingKind::StationUnknown:
      return Lines(finding.count, "measurement", "measurements") +
             " under a station without coordinates (84, 85): no point";
    case FindingKind::NoHorizontalAngle:
      return Lines(finding.count, "measurement", "measurements") + " without a horizontal angle (21): no point";
    case FindingKind::NoDistance:
      return Lines(finding.count, "measurement", "measurements") +
             " without a slope distance above 0 (31), or without both word 32 and a vertical angle: no point";
    case FindingKind::StationSetUps:
      return Lines(finding.count, "station was", "stations were") +
             " set up by a code block 41 (instrument height 43, reflector height 44), without coordinates";
    case FindingKind::PointHeightsEmpty:
      return Lines(finding.count, "point has", "points have") +
             " no height: no word 83, and no station height (86), instrument height, reflector height or vertical "
             "angle to compute it";
    case FindingKind::RepeatedPointIds:
      return Lines(finding.count, "point has", "points have") +
             " the id of the point written before (two faces?): both are written";
    case FindingKind::TiesRoundedUp:
      return Lines(finding.count, "computed coordinate lies", "computed coordinates lie") +
             " too near a rounding tie to prove its side: written rounded half up, the last digit may be one too "
             "high";
    case FindingKind::ExtentsUnknown:
      return "the drawing went to a stream and its header keeps the extents of an empty drawing";
    case FindingKind::LevellingLineDone: {
      const LevellingLine& line = finding.line;
      const auto point = [](const std::string& id, const std::string& height) {
        return id + " (" + (height.empty() ? "height unknown" : height + " m") + ")";
      };
      return std::string("levelling line (") + LevellingMethodName(line.method) +
             "): " + Lines(line.setUps, "set-up", "set-ups") + " from " + point(line.startPoint, line.startHeight) +
             " to " + point(line.endPoint, line.endHeight) + ", length " + line.length + " m, balance " + line.balance +
             " m";
    }
    case FindingKind::MoreLevellingLines:
      return "and " + Lines(finding.count, "more levelling line", "more levelling lines") + " not told here";
    case FindingKind::HeightMismatch:
      return Lines(finding.count, "set-up ends", "set-ups end") +
             " more than 0.00001 m off the height the instrument recorded (first, point: recorded / computed: " +
             finding.text + ")";
    case FindingKind::ReadingsOutside:
      return Lines(finding.count, "reading", "readings") +
             " outside a set-up (before any levelling line, or without a back and a fore sight): not reduced";
    case FindingKind::NoStartHeight:
      return Lines(finding.count, "levelling line has", "levelling lines have") +
             " no start height (83 before the first reading): heights left empty";
    case FindingKind::SetUpCutShort:
      return Lines(finding.count, "BFFB set-up lacks", "BFFB set-ups lack") +
             " its second pair of readings: reduced from the first";
    case FindingKind::SetUpFaceErrors: {
      const SetUpFaces& setUp = finding.faces;
      return "set-up " + (setUp.station.empty() ? std::string("(before the first station)") : setUp.station) + ": " +
             Lines(setUp.targets, "target", "targets") + " in both faces, collimation error c " + setUp.collimation +
             " (largest " + setUp.largestCollimation + "), index error i " + setUp.index + " (largest " +
             setUp.largestIndex + "), faces' slope distances up to " + setUp.largestDistance + " apart" +
             (setUp.needsAdjusting ? "; the instrument probably needs adjusting" : "");
    }
    case FindingKind::MoreFaceSetUps:
      return "and " + Lines(finding.count, "more set-up", "more set-ups") + " with targets in both faces not told here";
    case FindingKind::InstrumentToAdjust:
      return Lines(finding.count, "set-up has", "set-ups have") +
             " a mean collimation or index error beyond 60\u2033: the instrument probably needs adjusting";
    case FindingKind::FacesReduced:
      return Lines(finding.count, "target was", "targets were") + " written as the mean of " +
             Lines(finding.sights, "sight", "sights") + " in both faces";
    case FindingKind::OneFaceTargets:
      return Lines(finding.count, "target was", "targets were") + " seen in one face only and written as measured";
    case FindingKind::FacesDisagree:
      return Lines(finding.count, "target's sights disagree", "targets' sights disagree") +
             " beyond the tolerance (--faces-tolerance) and are written one by one (first, " + finding.text + ")";
    case FindingKind::SetUpsSplit:
      return Lines(finding.count, "set-up has", "set-ups have") + " more than " +
             std::to_string(FacesCounts::kSightsHeld) + " sights and was reduced in parts";
    case FindingKind::SetUpPlaced: {
      const SetUpPlacement& setUp = finding.placement;
      std::string text = "set-up " + std::to_string(setUp.number) + " (" +
                         (setUp.station.empty() ? std::string("before the first station") : setUp.station) + "): ";
      switch (setUp.source) {
        case SetUpPlacement::Source::Recorded: text += "station recorded"; break;
        case SetUpPlacement::Source::Control: text += "station from the control list"; break;
        case SetUpPlacement::Source::Given: text += "station given (--station)"; break;
        case SetUpPlacement::Source::Carried:
          text += "station carried from set-up " + std::to_string(setUp.carriedFrom);
          break;
      }
      if (setUp.orientation == SetUpPlacement::Orientation::Instrument) return text + ", on the instrument's circle";
      return text + ", oriented on " + Lines(setUp.sights, "target", "targets") + ": correction " + setUp.correction +
             ", largest residual " + setUp.largestResidual;
    }
    case FindingKind::MoreSetUpsPlaced:
      return "and " + Lines(finding.count, "more set-up", "more set-ups") + " placed, not told here";
    case FindingKind::StationClosureTold:
      return "station " + finding.closure.station + " placed " + std::to_string(finding.closure.determinations) +
             " times: up to " + finding.closure.largestDifference + " apart";
    case FindingKind::MoreClosures:
      return "and " + Lines(finding.count, "more station", "more stations") + " placed more than once, not told here";
    case FindingKind::SetUpsNotPlaced:
      return Lines(finding.count, "set-up has", "set-ups have") +
             " no coordinates for its station (first: " + finding.text +
             "): its sights give no point; --control FILE or --station E,N[,H] gives them";
    case FindingKind::SetUpsNotOriented:
      return Lines(finding.count, "set-up sights", "set-ups sight") +
             " no point of known coordinates (first: " + finding.text +
             ") and cannot be oriented: its sights give no point";
    case FindingKind::ResidualsBeyond:
      return Lines(finding.count, "backsight lands", "backsights land") +
             " beyond 10 mm + 20 ppm of its known place (first, " + finding.text + ")";
    case FindingKind::ClosuresBeyond:
      return Lines(finding.count, "station's determinations differ", "stations' determinations differ") +
             " beyond 10 mm + 20 ppm (first, " + finding.text + ")";
    case FindingKind::HeightsGiven:
      return Lines(finding.count, "point has its", "points have their") +
             " height computed with an instrument or reflector height given by --heights, not read";
    case FindingKind::NetworkTooLarge:
      return "the set-ups held for placing filled the " + std::to_string(NetworkCounts::kSightsHeld) + " sights held " +
             Lines(finding.count, "time", "times") +
             " and were placed in parts: a set-up that only a later part could place is not placed";
    case FindingKind::UndecidedValues:
      return Lines(finding.count, "computed value lies", "computed values lie") +
             " too near a rounding tie to tell its side and is left empty";
    case FindingKind::MetresAndFeet:
      return "the file holds lengths in metres and in feet: all are written in one unit (--length)";
  }
  return "unknown finding";
}

namespace {

std::string DescribeClassic(const ClassicCounts& counts) {
  std::string text = ", " + std::to_string(counts.dataLinesWithoutPointWord) + " without point word, " +
                     std::to_string(counts.dataLinesWithoutElevation) + " without word 83, " +
                     Lines(counts.gsi8Blocks, "GSI-8 block", "GSI-8 blocks");
  std::string units;
  for (int word = 0; word < kSummaryWords; ++word) {
    for (int unit = 0; unit < 256; ++unit) {
      if (const std::uint64_t count = counts.units[word][unit]) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on " " + std::string.
        units.append(units.empty() ? "; units: " : ", ").append(std::to_string(kSummaryWordIndex[word]));
        units.append(":").append(UnitText(static_cast<unsigned char>(unit))).append(" x");
        units.append(std::to_string(count));
      }
    }
  }
  return text + units;
}

std::string DescribeMeasures(const MeasureCounts& counts) {
  return ", " + Lines(counts.setUps, "set-up", "set-ups") + " from code blocks 41, " +
         std::to_string(counts.undecidedValues) + " values too near a rounding tie, " +
         Lines(counts.unknownUnitWords, "word", "words") + " in unknown units";
}

std::string DescribeNetwork(const NetworkCounts& counts) {
  return "; " + Lines(counts.setUps.size() + counts.setUpsNotTold, "set-up", "set-ups") + " placed, " +
         std::to_string(counts.notPlaced) + " without a station, " + std::to_string(counts.notOriented) +
         " not oriented, " + Lines(counts.sightsNotPlaced, "sight", "sights") + " without a point";
}

std::string DescribeFaces(const FacesCounts& counts) {
  return "; " + Lines(counts.faceTwoSights, "sight", "sights") + " in face II, " +
         Lines(counts.reducedTargets, "target", "targets") + " reduced to the mean of " +
         Lines(counts.reducedSights, "sight", "sights") + ", " + std::to_string(counts.oneFaceTargets) +
         " in one face only, " + std::to_string(counts.disagreeing) + " beyond the tolerance";
}

std::string DescribePoints(const PointsCounts& counts) {
  return ", " + std::to_string(counts.recorded) + " points recorded, " + std::to_string(counts.computed) +
         " computed, " + Lines(counts.stations, "station written as a point", "stations written as points") +
         "; no point: " + std::to_string(counts.noStation) + " without station, " +
         std::to_string(counts.stationUnknown) + " under a station without coordinates, " +
         std::to_string(counts.noHorizontal) + " without Hz, " + std::to_string(counts.noDistance) +
         " without distance; " + std::to_string(counts.noHeight) + " without height, " +
         std::to_string(counts.repeatedIds) + " repeated ids, " + std::to_string(counts.tiesRoundedUp) +
         " coordinates rounded up from a tie";
}

std::string DescribeSurvey(const RunSummary& summary) {
  const SurveyCounts& counts = summary.survey;
  return ", " + std::to_string(summary.droppedZeroDistance) + " with slope distance 0, " +
         std::to_string(counts.computedHorizontal) + " horizontal distances and " +
         std::to_string(counts.computedHeight) + " height differences computed, " +
         std::to_string(counts.noHorizontal) + " horizontal distances and " + std::to_string(counts.noHeight) +
         " height differences left empty";
}

}  // namespace

std::string DescribeSummary(const RunSummary& summary) {
  std::string text = std::string(InfoOf(summary.conversion).name) +
                     " conversion: " + Lines(summary.linesRead, "line", "lines") + ", " +
                     Lines(summary.stationLines, "station line", "station lines") + ", " +
                     Lines(summary.measurementLines, "measurement line", "measurement lines") + ", " +
                     Lines(summary.dataLines, "data line", "data lines") + " written, " +
                     std::to_string(summary.droppedWithoutDistance) + " dropped without slope distance";
  switch (InfoOf(summary.conversion).family) {
    case Family::Classic: text += DescribeClassic(summary.classic); break;
    case Family::Survey:
      text += DescribeSurvey(summary) + DescribeMeasures(summary.measures) + DescribeFaces(summary.faces);
      break;
    case Family::Points:
      text += DescribePoints(summary.points) + DescribeMeasures(summary.measures) + DescribeNetwork(summary.network) +
              DescribeFaces(summary.faces);
      break;
    case Family::Levelling:
      text += ", " + Lines(summary.levelling.lines.size(), "levelling line", "levelling lines") + ", " +
              Lines(summary.levelling.readingsOutside, "reading", "readings") + " outside a set-up";
      break;
  }
  if (summary.stoppedAtCtrlZ) text += "; Ctrl-Z with " + std::to_string(summary.bytesAfterCtrlZ) + " bytes after it";
  if (summary.crWithoutLf) text += "; CR-only line ends";
  return text;
}

}  // namespace kestrova::cli
