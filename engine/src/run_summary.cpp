/*
 * Looks up the kind and divisor of a word's unit and turns a run's counts into findings. Both
 * lookups go through UnitOf, and FindingsOf uses the divisor to see which units fixed scaling
 * misreads. All counts lie side by side in the summary, so each group is tested without asking
 * which conversion ran.
 */
#include "kestrova/run_summary.h"

#include <utility>

#include "gsi_units.h"
#include "powers_of_ten.h"

namespace kestrova {
namespace {

// UnitOf needs to know this because it reads an angle's unit differently from that of other words.
bool IsAngle(SummaryWord word) { return word == kHorizontalAngle || word == kVerticalAngle; }

}  // namespace

UnitKind UnitKindOf(SummaryWord word, unsigned char unit) noexcept { return UnitOf(IsAngle(word), unit).kind; }

double UnitDivisor(SummaryWord word, unsigned char unit) noexcept {
  // The unit's decimals pick the power of ten: with 3 decimals the divisor is 1000, and a stored
  // 12345 means 12.345.
  return static_cast<double>(kPow10[UnitOf(IsAngle(word), unit).decimals]);
}

// Each count is filled by one conversion only, so each finding belongs to one.
std::vector<Finding> FindingsOf(const RunSummary& summary, WordScaling scaling) {
  std::vector<Finding> findings;
  if (summary.linesRead > 0 && summary.dataLines == 0) {
    findings.push_back({FindingKind::NoDataLine, summary.linesRead});
  }
  if (scaling == WordScaling::Fixed) {
    for (int word = 0; word < kSummaryWords; ++word) {
      for (int unit = 0; unit < 256; ++unit) {
        const std::uint64_t count = summary.units[word][unit];
        const double divisor = UnitDivisor(static_cast<SummaryWord>(word), static_cast<unsigned char>(unit));
        // Skips units that do not occur and those for which the fixed divisor is right anyway.
        if (count == 0 || divisor == kWordScale) continue;
        findings.push_back({FindingKind::WordUnit, count, static_cast<SummaryWord>(word),
                            static_cast<unsigned char>(unit), static_cast<int>(kWordScale / divisor)});
      }
    }
    if (summary.gsi8Blocks > 0) findings.push_back({FindingKind::Gsi8Blocks, summary.gsi8Blocks});
  }
  if (summary.dataLinesWithoutElevation > 0) {
    findings.push_back({FindingKind::NoElevation, summary.dataLinesWithoutElevation});
  }
  // The array sets the order of these findings, computed values before missing ones; a count that
  // stayed 0 is passed over.
  const std::pair<FindingKind, std::uint64_t> surveyCounts[] = {
      {FindingKind::ComputedHorizontal, summary.computedHorizontal},
      {FindingKind::ComputedHeight, summary.computedHeight},
      {FindingKind::NoHorizontal, summary.noHorizontal},
      {FindingKind::NoHeight, summary.noHeight},
  };
  for (const auto& [kind, count] : surveyCounts) {
    if (count > 0) findings.push_back({kind, count});
  }
  if (summary.unknownUnitWords > 0) {
    Finding finding{FindingKind::UnknownUnit, summary.unknownUnitWords};
    // These two fields give one example of the words counted.
    finding.unit = summary.unknownUnit;
    finding.wordIndex = summary.unknownUnitWord;
    findings.push_back(finding);
  }
  if (summary.metresAndFeet) findings.push_back({FindingKind::MetresAndFeet});
  // Needs both: a Ctrl-Z with nothing behind it is an ordinary end of the input.
  if (summary.stoppedAtCtrlZ && summary.bytesAfterCtrlZ > 0) {
    findings.push_back({FindingKind::StoppedAtCtrlZ, summary.bytesAfterCtrlZ});
  }
  if (summary.crWithoutLf) findings.push_back({FindingKind::CrOnlyLineEnds, summary.linesRead});
  return findings;
}

bool FileUnitsWouldHelp(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    // One such finding is enough, whatever its count.
    if (finding.kind == FindingKind::WordUnit || finding.kind == FindingKind::Gsi8Blocks) return true;
  }
  return false;
}

}  // namespace kestrova
