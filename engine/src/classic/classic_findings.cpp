/*
 * Appends what the classic counts reveal to the caller's findings: wrong units and GSI-8 blocks
 * under fixed scaling only, missing elevations and commas in point ids under either scaling.
 */
#include "classic_conversion.h"

namespace kestrova {

void AddClassicFindings(const RunSummary& summary, WordScaling scaling, std::vector<Finding>& findings) {
  const ClassicCounts& counts = summary.classic;
  if (scaling == WordScaling::Fixed) {
    for (int word = 0; word < kSummaryWords; ++word) {
      for (int unit = 0; unit < 256; ++unit) {
        const std::uint64_t count = counts.units[word][unit];
        const double divisor = UnitDivisor(static_cast<SummaryWord>(word), static_cast<unsigned char>(unit));
        // A unit whose divisor is the fixed scale itself was read correctly, however often it
        // occurs.
        if (count == 0 || divisor == kWordScale) continue;
        // With a divisor a tenth of kWordScale the factor is 10: values came out ten times too
        // small.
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

}  // namespace kestrova
