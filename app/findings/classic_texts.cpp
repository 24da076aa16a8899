// The dialog's texts of the classic conversion's: the words' units and GSI-8 blocks.
#include "room_texts.h"

#include "conversion_texts.h"
#include "kestrova_rc.h"

namespace {

using kestrova::Conversion;
using kestrova::Finding;
using kestrova::FindingKind;

// The string of a unit finding's unit; the standard units make no finding.
int UnitNameId(kestrova::UnitKind kind) {
  switch (kind) {
    case kestrova::UnitKind::Standard: return 0;
    case kestrova::UnitKind::Mil: return IDS_UNIT_MIL;
    case kestrova::UnitKind::MetresMillimetre: return IDS_UNIT_METRES_MM;
    case kestrova::UnitKind::FeetThousandth: return IDS_UNIT_FEET_THOUSANDTH;
    case kestrova::UnitKind::MetresTenthMillimetre: return IDS_UNIT_METRES_TENTH_MM;
    case kestrova::UnitKind::FeetTenThousandth: return IDS_UNIT_FEET_TEN_THOUSANDTH;
  }
  return 0;
}

// Each row pairs a kind with a function without captures that words it. All share one signature,
// so the conversion is a parameter even though these rows do not use it.
const FindingText kTexts[] = {
    {FindingKind::WordUnit,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // Each arg call fills the lowest-numbered marker left, so the calls must keep the order of
       // the markers; the count goes in together with the unit's name, after it. The word's name
       // is found by offset: finding.word 2 loads IDS_WORD_HORIZONTAL_ANGLE + 2, so those ids must
       // stay consecutive and in the order of kSummaryWordIndex.
       return LoadString(IDS_FINDING_WORD_UNIT)
           .arg(kestrova::kSummaryWordIndex[finding.word])
           .arg(LoadString(IDS_WORD_HORIZONTAL_ANGLE + finding.word))
           .arg(QChar(finding.unit))
           .arg(LoadString(UnitNameId(kestrova::UnitKindOf(finding.word, finding.unit))), count)
           .arg(finding.factor);
     }},
    {FindingKind::Gsi8Blocks,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_GSI8_BLOCKS).arg(count);
     }},
    {FindingKind::NoElevation,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_NO_ELEVATION).arg(count);
     }},
    {FindingKind::CommaInPointId,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_COMMA_IN_ID).arg(count);
     }},
};

}  // namespace

// The span only points at kTexts, which lives until the program ends, so it stays valid for the
// caller.
std::span<const FindingText> ClassicFindingTexts() { return kTexts; }
