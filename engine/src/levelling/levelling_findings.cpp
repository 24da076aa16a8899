/*
 * Turns the levelling counts of a run into findings, the stored lines first and in their order,
 * then the totals.
 */
#include "levelling_converter.h"

namespace kestrova {

void AddLevellingFindings(const RunSummary& summary, WordScaling, std::vector<Finding>& findings) {
  const LevellingCounts& counts = summary.levelling;
  for (const LevellingLine& line : counts.lines) {
    // The finding's count is the line's number of set-ups.
    Finding finding{FindingKind::LevellingLineDone, line.setUps};
    finding.line = line;
    findings.push_back(finding);
  }
  if (counts.linesNotTold > 0) findings.push_back({FindingKind::MoreLevellingLines, counts.linesNotTold});
  if (counts.heightMismatches > 0) {
    // The count covers all mismatches, the text describes the first one.
    Finding finding{FindingKind::HeightMismatch, counts.heightMismatches};
    finding.text = counts.firstMismatch;
    findings.push_back(finding);
  }
  AppendCounts({{FindingKind::ReadingsOutside, counts.readingsOutside},
                {FindingKind::NoStartHeight, counts.linesWithoutStart},
                {FindingKind::SetUpCutShort, counts.cutShort}},
               findings);
}

}  // namespace kestrova
