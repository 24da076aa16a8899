// The dialog's texts of the survey conversion's computed and empty values.
#include "room_texts.h"

#include "conversion_texts.h"
#include "kestrova_rc.h"

namespace {

using kestrova::Conversion;
using kestrova::Finding;
using kestrova::FindingKind;

// These texts depend on the finding's count alone, yet each lambda still takes the conversion,
// because its signature must match FindingText::text.
const FindingText kTexts[] = {
    {FindingKind::ComputedHorizontal,
     [](const Finding& finding, Conversion) -> QString {
       // QString::number writes plain digits without a locale's grouping, so 1200 appears as 1200.
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_COMPUTED_HORIZONTAL).arg(count);
     }},
    {FindingKind::ComputedHeight,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_COMPUTED_HEIGHT).arg(count);
     }},
    {FindingKind::NoHorizontal,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_NO_HORIZONTAL).arg(count);
     }},
    {FindingKind::NoHeight,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_NO_HEIGHT).arg(count);
     }},
};

}  // namespace

// The span views the static table and copies nothing. Its length comes from the array, so an added
// entry is included without a change here.
std::span<const FindingText> SurveyFindingTexts() { return kTexts; }
