#include "kestrova/run_summary.h"

#include "kestrova/kestrova.h"

namespace kestrova {
namespace {

bool IsAngle(SummaryWord word) { return word == kHorizontalAngle || word == kVerticalAngle; }

}  // namespace

double UnitDivisor(SummaryWord word, unsigned char unit) noexcept {
  if (IsAngle(word)) return unit == '5' ? 10000.0 : kWordScale;  // mil: 4 decimals
  switch (unit) {
    case '0':  // metres to 1 mm
    case '1':  // feet to 1/1000 ft
      return 1000.0;
    case '6':  // metres to 1/10 mm
    case '7':  // feet to 1/10000 ft
      return 10000.0;
    default:   // '8', metres to 1/100 mm, and anything unknown
      return kWordScale;
  }
}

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
  if (summary.stoppedAtCtrlZ && summary.bytesAfterCtrlZ > 0) {
    findings.push_back({FindingKind::StoppedAtCtrlZ, summary.bytesAfterCtrlZ});
  }
  if (summary.crWithoutLf) findings.push_back({FindingKind::CrOnlyLineEnds, summary.linesRead});
  return findings;
}

bool FileUnitsWouldHelp(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    if (finding.kind == FindingKind::WordUnit || finding.kind == FindingKind::Gsi8Blocks) return true;
  }
  return false;
}

}  // namespace kestrova
