// The dialog's texts of the levelling conversion's lines and set-ups.
#include "room_texts.h"

#include "conversion_texts.h"
#include "kestrova_rc.h"

namespace {

using kestrova::Conversion;
using kestrova::Finding;
using kestrova::FindingKind;

const FindingText kTexts[] = {
    {FindingKind::LevellingLineDone,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // Heights, length and balance arrive as strings and are put in as they are: nothing is
       // rounded or converted to another unit here.
       const kestrova::LevellingLine& line = finding.line;
       // A point with an empty height gets a wording with its id alone. With id "7" and height
       // "12.345", both go into IDS_LEVELLING_POINT.
       const auto point = [](const std::string& id, const std::string& height) {
         return height.empty()
                    ? LoadString(IDS_LEVELLING_POINT_UNKNOWN).arg(QString::fromStdString(id))
                    : LoadString(IDS_LEVELLING_POINT).arg(QString::fromStdString(id), QString::fromStdString(height));
       };
       // One arg call with all six values replaces the markers in a single pass, so a "%2" inside
       // a point id stays plain text. The count is the second value here, after the method's name.
       return LoadString(IDS_FINDING_LEVELLING_LINE)
           .arg(QLatin1String(kestrova::LevellingMethodName(line.method)), count,
                point(line.startPoint, line.startHeight), point(line.endPoint, line.endHeight),
                QString::fromStdString(line.length), QString::fromStdString(line.balance));
     }},
    {FindingKind::MoreLevellingLines,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_MORE_LEVELLING_LINES).arg(count);
     }},
    {FindingKind::HeightMismatch,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // The count fills the lower-numbered marker, the finding's own string the next.
       return LoadString(IDS_FINDING_HEIGHT_MISMATCH).arg(count, QString::fromStdString(finding.text));
     }},
    {FindingKind::ReadingsOutside,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_READINGS_OUTSIDE).arg(count);
     }},
    {FindingKind::NoStartHeight,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_NO_START_HEIGHT).arg(count);
     }},
    {FindingKind::SetUpCutShort,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_CUT_SHORT).arg(count);
     }},
};

}  // namespace

// Hands out a view of the array without copying it, so the rows have to stay in static storage and
// not move into a local array.
std::span<const FindingText> LevellingFindingTexts() { return kTexts; }
