#include "kestrova/run_summary.h"

namespace kestrova {
namespace {

bool IsAngle(SummaryWord word) { return word == kHorizontalAngle || word == kVerticalAngle; }

}  // namespace

UnitKind UnitKindOf(SummaryWord word, unsigned char unit) noexcept {
  if (IsAngle(word)) return unit == '5' ? UnitKind::Mil : UnitKind::Standard;
  switch (unit) {
    case '0': return UnitKind::MetresMillimetre;
    case '1': return UnitKind::FeetThousandth;
    case '6': return UnitKind::MetresTenthMillimetre;
    case '7': return UnitKind::FeetTenThousandth;
    default: return UnitKind::Standard;  // '8', and any character the format does not name
  }
}

double UnitDivisor(SummaryWord word, unsigned char unit) noexcept {
  switch (UnitKindOf(word, unit)) {
    case UnitKind::Standard: return kWordScale;
    case UnitKind::Mil:
    case UnitKind::MetresTenthMillimetre:
    case UnitKind::FeetTenThousandth: return 10000.0;
    case UnitKind::MetresMillimetre:
    case UnitKind::FeetThousandth: return 1000.0;
  }
  return kWordScale;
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
