/*
 * Turns the counts a run left in its RunSummary into an ordered list of findings, and sorts or
 * searches such findings afterwards. A run without data lines comes first in the list, then the
 * conversion's own findings, then those of the shared face and measure counts, and last the
 * trouble with Ctrl-Z and line ends. The summary is only read here, so it has to be complete:
 * WriteDataLines fills in the Ctrl-Z fields after the run loop has ended.
 */
#include "kestrova/run_summary.h"

#include "kestrova/conversions.h"

namespace kestrova {
namespace {

void AddFacesFindings(const FacesCounts& counts, std::vector<Finding>& findings) {
  // Each listed set-up gets a finding of its own that carries its face errors along, because
  // IsInformation judges by them later.
  for (const SetUpFaces& setUp : counts.setUps) {
    Finding finding{FindingKind::SetUpFaceErrors, setUp.targets};
    finding.faces = setUp;
    findings.push_back(finding);
  }
  AppendCounts(
      {{FindingKind::MoreFaceSetUps, counts.setUpsNotTold}, {FindingKind::InstrumentToAdjust, counts.setUpsToAdjust}},
      findings);
  if (counts.reducedTargets > 0) {
    Finding finding{FindingKind::FacesReduced, counts.reducedTargets};
    finding.sights = counts.reducedSights;
    findings.push_back(finding);
  }
  AppendCounts({{FindingKind::OneFaceTargets, counts.oneFaceTargets}}, findings);
  if (counts.disagreeing > 0) {
    Finding finding{FindingKind::FacesDisagree, counts.disagreeing};
    finding.text = counts.firstDisagreement;
    findings.push_back(finding);
  }
  AppendCounts({{FindingKind::SetUpsSplit, counts.splitSetUps}}, findings);
}

// What the measuring conversions (survey, points, levelling) all find.
void AddMeasureFindings(const MeasureCounts& counts, std::vector<Finding>& findings) {
  AppendCounts({{FindingKind::StationSetUps, counts.setUps}, {FindingKind::UndecidedValues, counts.undecidedValues}},
               findings);
  // One finding however many words there were: the count covers them all, the unit and word index
  // describe a single one.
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
  // An input without any line gets no finding here; 12 lines read and none written gives
  // NoDataLine with 12.
  if (summary.linesRead > 0 && summary.dataLines == 0) {
    findings.push_back({FindingKind::NoDataLine, summary.linesRead});
  }
  // The conversion's own, then what the measuring conversions share.
  const ConversionInfo& info = InfoOf(summary.conversion);
  info.findings(summary, scaling, findings);
  if (info.takesFaces) AddFacesFindings(summary.faces, findings);
  if (info.family != Family::Classic) AddMeasureFindings(summary.measures, findings);
  // A Ctrl-Z with nothing behind it cost no data and is not told.
  if (summary.stoppedAtCtrlZ && summary.bytesAfterCtrlZ > 0) {
    findings.push_back({FindingKind::StoppedAtCtrlZ, summary.bytesAfterCtrlZ});
  }
  // The run loop sets this flag only for conversions whose lines end at LF.
  if (summary.crWithoutLf) findings.push_back({FindingKind::CrOnlyLineEnds, summary.linesRead});
  return findings;
}

const char* LevellingMethodName(int method) noexcept {
  static constexpr const char* kNames[] = {"?", "BF", "BFFB", "aBF", "aBFFB"};
  // A method outside 1 to 4 takes entry 0, which keeps the index inside the table: 3 gives "aBF",
  // 5 and -1 give "?".
  return kNames[method >= 1 && method <= 4 ? method : 0];
}

bool FileUnitsWouldHelp(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    if (finding.kind == FindingKind::WordUnit || finding.kind == FindingKind::Gsi8Blocks) return true;
  }
  return false;
}

bool IsInformation(const Finding& finding) {
  switch (finding.kind) {
    case FindingKind::ComputedHorizontal:
    case FindingKind::ComputedHeight:
    case FindingKind::PointsRecorded:
    case FindingKind::PointsComputed:
    case FindingKind::StationSetUps:
    case FindingKind::SetUpPlaced:
    case FindingKind::MoreSetUpsPlaced:
    case FindingKind::StationClosureTold:
    case FindingKind::MoreClosures:
    case FindingKind::HeightsGiven:
    case FindingKind::LevellingLineDone:
    case FindingKind::MoreLevellingLines:
    case FindingKind::MoreFaceSetUps:
    case FindingKind::FacesReduced: return true;
    // The one kind that goes either way, by the set-up it carries.
    case FindingKind::SetUpFaceErrors: return !finding.faces.needsAdjusting;
    // A kind not listed above does not count as information, so a new informative kind needs its
    // own case.
    default: return false;
  }
}

}  // namespace kestrova
