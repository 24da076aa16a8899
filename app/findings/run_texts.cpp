// The dialog's texts of what any run finds of its file.
#include "room_texts.h"

#include "conversion_texts.h"
#include "kestrova_rc.h"

namespace {

using kestrova::Conversion;
using kestrova::Finding;
using kestrova::FindingKind;

// Each lambda captures nothing, so it converts to the plain function pointer that FindingText
// holds. The table has static storage, which keeps the returned span valid until the program ends.
const FindingText kTexts[] = {
    {FindingKind::NoDataLine,
     [](const Finding& finding, Conversion conversion) -> QString {
       const QString count = QString::number(finding.count);
       // One arg call fills both places, so a percent sign in the second text is not taken for a
       // marker.
       return LoadString(IDS_FINDING_NO_DATA_LINE).arg(count, LoadString(TextsOf(conversion).dataLineNeeds));
     }},
    {FindingKind::StoppedAtCtrlZ,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_CTRL_Z).arg(count);
     }},
    {FindingKind::CrOnlyLineEnds,
     [](const Finding&, Conversion) -> QString { return LoadString(IDS_FINDING_CR_ONLY); }},
};

}  // namespace

std::span<const FindingText> RunFindingTexts() { return kTexts; }
