/*
 * Turns the counters a points run left in its RunSummary into findings, appended in a fixed order
 * behind whatever the vector already holds. AddPointsFindings reports the point counts first and
 * hands the network counts to AddNetworkFindings last. Bare counts go through AppendCounts, while
 * a finding that carries a name, a placement or a closure is built by hand.
 */
#include "points_converter.h"

namespace kestrova {
namespace {

// Each set-up and closure that was kept becomes its own finding, and the number left out of that
// list follows directly behind it, so the order of the appends matters.
void AddNetworkFindings(const NetworkCounts& counts, std::vector<Finding>& findings) {
  for (const SetUpPlacement& setUp : counts.setUps) {
    Finding finding{FindingKind::SetUpPlaced, setUp.sights};
    finding.placement = setUp;
    findings.push_back(finding);
  }
  AppendCounts({{FindingKind::MoreSetUpsPlaced, counts.setUpsNotTold}}, findings);
  for (const StationClosure& closure : counts.closures) {
    Finding finding{FindingKind::StationClosureTold, closure.determinations};
    finding.closure = closure;
    findings.push_back(finding);
  }
  AppendCounts({{FindingKind::MoreClosures, counts.closuresNotTold}}, findings);
  // The table points at the names inside `counts`, so a string is copied only for a kind that
  // occurred.
  const std::pair<FindingKind, std::pair<std::uint64_t, const std::string*>> told[] = {
      {FindingKind::SetUpsNotPlaced, {counts.notPlaced, &counts.firstNotPlaced}},
      {FindingKind::SetUpsNotOriented, {counts.notOriented, &counts.firstNotOriented}},
      {FindingKind::ResidualsBeyond, {counts.residualsBeyond, &counts.firstResidual}},
      {FindingKind::ClosuresBeyond, {counts.closuresBeyond, &counts.firstClosure}},
  };
  for (const auto& [kind, count] : told) {
    // A kind that never occurred has no first name to show and gets no finding.
    if (count.first == 0) continue;
    Finding finding{kind, count.first};
    // With notPlaced 3 and firstNotPlaced "S7", one finding results, with count 3 and text "S7".
    finding.text = *count.second;
    findings.push_back(finding);
  }
  AppendCounts({{FindingKind::HeightsGiven, counts.heightsGiven}, {FindingKind::NetworkTooLarge, counts.heldInParts}},
               findings);
}

}  // namespace

void AddPointsFindings(const RunSummary& summary, WordScaling, std::vector<Finding>& findings) {
  const PointsCounts& counts = summary.points;
  AppendCounts({{FindingKind::PointsRecorded, counts.recorded},
                {FindingKind::PointsComputed, counts.computed},
                {FindingKind::NoStation, counts.noStation},
                {FindingKind::StationUnknown, counts.stationUnknown},
                {FindingKind::NoHorizontalAngle, counts.noHorizontal},
                {FindingKind::NoDistance, counts.noDistance},
                {FindingKind::PointHeightsEmpty, counts.noHeight},
                {FindingKind::RepeatedPointIds, counts.repeatedIds},
                {FindingKind::TiesRoundedUp, counts.tiesRoundedUp}},
               findings);
  // This is a flag, so the finding goes in without a count.
  if (counts.extentsUnknown) findings.push_back({FindingKind::ExtentsUnknown});
  AppendCounts({{FindingKind::AttributesNotWritten, counts.attributesNotWritten}}, findings);
  if (counts.layersRenamed > 0) {
    Finding finding{FindingKind::LayersRenamed, counts.layersRenamed};
    finding.text = counts.firstRenamed;
    findings.push_back(finding);
  }
  AppendCounts({{FindingKind::PointsPastLayers, counts.pointsPastLayers},
                {FindingKind::LayersNotListed, counts.layersNotListed}},
               findings);
  AddNetworkFindings(summary.network, findings);
}

}  // namespace kestrova
