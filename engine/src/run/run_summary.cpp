#include "kestrova/run_summary.h"

#include <initializer_list>
#include <utility>

namespace kestrova {
namespace {

void AddClassicFindings(const ClassicCounts& counts, WordScaling scaling, std::vector<Finding>& findings) {
  if (scaling == WordScaling::Fixed) {
    for (int word = 0; word < kSummaryWords; ++word) {
      for (int unit = 0; unit < 256; ++unit) {
        const std::uint64_t count = counts.units[word][unit];
        const double divisor = UnitDivisor(static_cast<SummaryWord>(word), static_cast<unsigned char>(unit));
        if (count == 0 || divisor == kWordScale) continue;
        findings.push_back({FindingKind::WordUnit, count, static_cast<SummaryWord>(word),
                            static_cast<unsigned char>(unit), static_cast<int>(kWordScale / divisor)});
      }
    }
    if (counts.gsi8Blocks > 0) findings.push_back({FindingKind::Gsi8Blocks, counts.gsi8Blocks});
  }
  if (counts.dataLinesWithoutElevation > 0) {
    findings.push_back({FindingKind::NoElevation, counts.dataLinesWithoutElevation});
  }
  if (counts.dataLinesWithCommaInId > 0) {
    findings.push_back({FindingKind::CommaInPointId, counts.dataLinesWithCommaInId});
  }
}

// Each count above 0 as a finding of its kind.
void AddCounts(std::initializer_list<std::pair<FindingKind, std::uint64_t>> counts, std::vector<Finding>& findings) {
  for (const auto& [kind, count] : counts) {
    if (count > 0) findings.push_back({kind, count});
  }
}

void AddSurveyFindings(const SurveyCounts& counts, std::vector<Finding>& findings) {
  AddCounts({{FindingKind::ComputedHorizontal, counts.computedHorizontal},
             {FindingKind::ComputedHeight, counts.computedHeight},
             {FindingKind::NoHorizontal, counts.noHorizontal},
             {FindingKind::NoHeight, counts.noHeight}},
            findings);
}

void AddPointsFindings(const PointsCounts& counts, std::vector<Finding>& findings) {
  AddCounts({{FindingKind::PointsRecorded, counts.recorded},
             {FindingKind::PointsComputed, counts.computed},
             {FindingKind::NoStation, counts.noStation},
             {FindingKind::StationUnknown, counts.stationUnknown},
             {FindingKind::NoHorizontalAngle, counts.noHorizontal},
             {FindingKind::NoDistance, counts.noDistance},
             {FindingKind::PointHeightsEmpty, counts.noHeight},
             {FindingKind::RepeatedPointIds, counts.repeatedIds},
             {FindingKind::TiesRoundedUp, counts.tiesRoundedUp}},
            findings);
  if (counts.extentsUnknown) findings.push_back({FindingKind::ExtentsUnknown});
}

void AddLevellingFindings(const LevellingCounts& counts, std::vector<Finding>& findings) {
  for (const LevellingLine& line : counts.lines) {
    Finding finding{FindingKind::LevellingLineDone, line.setUps};
    finding.line = line;
    findings.push_back(finding);
  }
  if (counts.linesNotTold > 0) findings.push_back({FindingKind::MoreLevellingLines, counts.linesNotTold});
  if (counts.heightMismatches > 0) {
    Finding finding{FindingKind::HeightMismatch, counts.heightMismatches};
    finding.text = counts.firstMismatch;
    findings.push_back(finding);
  }
  AddCounts({{FindingKind::ReadingsOutside, counts.readingsOutside},
             {FindingKind::NoStartHeight, counts.linesWithoutStart},
             {FindingKind::SetUpCutShort, counts.cutShort}},
            findings);
}

void AddFacesFindings(const FacesCounts& counts, std::vector<Finding>& findings) {
  for (const SetUpFaces& setUp : counts.setUps) {
    Finding finding{FindingKind::SetUpFaceErrors, setUp.targets};
    finding.faces = setUp;
    findings.push_back(finding);
  }
  AddCounts(
      {{FindingKind::MoreFaceSetUps, counts.setUpsNotTold}, {FindingKind::InstrumentToAdjust, counts.setUpsToAdjust}},
      findings);
  if (counts.reducedTargets > 0) {
    Finding finding{FindingKind::FacesReduced, counts.reducedTargets};
    finding.sights = counts.reducedSights;
    findings.push_back(finding);
  }
  AddCounts({{FindingKind::OneFaceTargets, counts.oneFaceTargets}}, findings);
  if (counts.disagreeing > 0) {
    Finding finding{FindingKind::FacesDisagree, counts.disagreeing};
    finding.text = counts.firstDisagreement;
    findings.push_back(finding);
  }
  AddCounts({{FindingKind::SetUpsSplit, counts.splitSetUps}}, findings);
}

void AddNetworkFindings(const NetworkCounts& counts, std::vector<Finding>& findings) {
  for (const SetUpPlacement& setUp : counts.setUps) {
    Finding finding{FindingKind::SetUpPlaced, setUp.sights};
    finding.placement = setUp;
    findings.push_back(finding);
  }
  AddCounts({{FindingKind::MoreSetUpsPlaced, counts.setUpsNotTold}}, findings);
  for (const StationClosure& closure : counts.closures) {
    Finding finding{FindingKind::StationClosureTold, closure.determinations};
    finding.closure = closure;
    findings.push_back(finding);
  }
  AddCounts({{FindingKind::MoreClosures, counts.closuresNotTold}}, findings);
  const std::pair<FindingKind, std::pair<std::uint64_t, const std::string*>> told[] = {
      {FindingKind::SetUpsNotPlaced, {counts.notPlaced, &counts.firstNotPlaced}},
      {FindingKind::SetUpsNotOriented, {counts.notOriented, &counts.firstNotOriented}},
      {FindingKind::ResidualsBeyond, {counts.residualsBeyond, &counts.firstResidual}},
      {FindingKind::ClosuresBeyond, {counts.closuresBeyond, &counts.firstClosure}},
  };
  for (const auto& [kind, count] : told) {
    if (count.first == 0) continue;
    Finding finding{kind, count.first};
    finding.text = *count.second;
    findings.push_back(finding);
  }
  AddCounts({{FindingKind::HeightsGiven, counts.heightsGiven}, {FindingKind::NetworkTooLarge, counts.heldInParts}},
            findings);
}

// What the survey and points conversions both find.
void AddMeasureFindings(const MeasureCounts& counts, std::vector<Finding>& findings) {
  AddCounts({{FindingKind::StationSetUps, counts.setUps}, {FindingKind::UndecidedValues, counts.undecidedValues}},
            findings);
  if (counts.unknownUnitWords > 0) {
    Finding finding{FindingKind::UnknownUnit, counts.unknownUnitWords};
    finding.unit = counts.unknownUnit;
    finding.wordIndex = counts.unknownUnitWord;
    findings.push_back(finding);
  }
  if (counts.metresAndFeet) findings.push_back({FindingKind::MetresAndFeet});
}

}  // namespace

std::vector<Finding> FindingsOf(const RunSummary& summary, WordScaling scaling) {
  std::vector<Finding> findings;
  if (summary.linesRead > 0 && summary.dataLines == 0) {
    findings.push_back({FindingKind::NoDataLine, summary.linesRead});
  }
  switch (summary.conversion) {
    case Conversion::Classic: AddClassicFindings(summary.classic, scaling, findings); break;
    case Conversion::SurveyDegrees:
    case Conversion::SurveyGon:
      AddSurveyFindings(summary.survey, findings);
      AddFacesFindings(summary.faces, findings);
      AddMeasureFindings(summary.measures, findings);
      break;
    case Conversion::PointsCsv:
    case Conversion::PointsPnezd:
    case Conversion::PointsCass:
    case Conversion::PointsDxf:
      AddPointsFindings(summary.points, findings);
      AddNetworkFindings(summary.network, findings);
      AddFacesFindings(summary.faces, findings);
      AddMeasureFindings(summary.measures, findings);
      break;
    case Conversion::Levelling:
      AddLevellingFindings(summary.levelling, findings);
      AddMeasureFindings(summary.measures, findings);
      break;
  }
  if (summary.stoppedAtCtrlZ && summary.bytesAfterCtrlZ > 0) {
    findings.push_back({FindingKind::StoppedAtCtrlZ, summary.bytesAfterCtrlZ});
  }
  if (summary.crWithoutLf) findings.push_back({FindingKind::CrOnlyLineEnds, summary.linesRead});
  return findings;
}

const char* LevellingMethodName(int method) noexcept {
  static constexpr const char* kNames[] = {"?", "BF", "BFFB", "aBF", "aBFFB"};
  return kNames[method >= 1 && method <= 4 ? method : 0];
}

bool FileUnitsWouldHelp(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    if (finding.kind == FindingKind::WordUnit || finding.kind == FindingKind::Gsi8Blocks) return true;
  }
  return false;
}

}  // namespace kestrova
