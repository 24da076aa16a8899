// The unit table's answers for the words a run counts.
#include "kestrova/gsi_units.h"
#include "kestrova/summary_words.h"
#include "powers_of_ten.h"

namespace kestrova {
namespace {

bool IsAngle(SummaryWord word) { return word == kHorizontalAngle || word == kVerticalAngle; }

}  // namespace

UnitKind UnitKindOf(SummaryWord word, unsigned char unit) noexcept { return UnitOf(IsAngle(word), unit).kind; }

double UnitDivisor(SummaryWord word, unsigned char unit) noexcept {
  return static_cast<double>(kPow10[UnitOf(IsAngle(word), unit).decimals]);
}

}  // namespace kestrova
