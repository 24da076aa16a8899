// The dialog's texts of the points conversion's points and the set-ups it placed.
#include "room_texts.h"

#include "conversion_texts.h"
#include "kestrova_rc.h"

namespace {

using kestrova::Conversion;
using kestrova::Finding;
using kestrova::FindingKind;

// The usual row puts the count into the string of its kind. Where a row reads more of the finding
// (text, placement or closure), that part must have been filled for this kind, since the row does
// not check it, except for a station that may be empty.
const FindingText kTexts[] = {
    {FindingKind::PointsRecorded,
     [](const Finding& finding, Conversion) -> QString {
       // QString::number writes plain digits without group separators: 1234 becomes "1234".
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_POINTS_RECORDED).arg(count);
     }},
    {FindingKind::PointsComputed,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_POINTS_COMPUTED).arg(count);
     }},
    {FindingKind::NoStation,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_NO_STATION).arg(count);
     }},
    {FindingKind::StationUnknown,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_STATION_UNKNOWN).arg(count);
     }},
    {FindingKind::NoHorizontalAngle,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_NO_HZ).arg(count);
     }},
    {FindingKind::NoDistance,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_NO_DISTANCE).arg(count);
     }},
    {FindingKind::PointHeightsEmpty,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_POINT_HEIGHTS).arg(count);
     }},
    {FindingKind::RepeatedPointIds,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_REPEATED_IDS).arg(count);
     }},
    {FindingKind::TiesRoundedUp,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_TIES_ROUNDED_UP).arg(count);
     }},
    {FindingKind::ExtentsUnknown,
     [](const Finding&, Conversion) -> QString { return LoadString(IDS_FINDING_EXTENTS); }},
    {FindingKind::AttributesNotWritten,
     [](const Finding& finding, Conversion) -> QString {
       // The number itself goes to arg here, which for a plain %1 marker writes the same digits as
       // QString::number.
       return LoadString(IDS_FINDING_ATTRIBUTES_NOT_WRITTEN).arg(finding.count);
     }},
    {FindingKind::LayersRenamed,
     [](const Finding& finding, Conversion) -> QString {
       // Count and text go in with one call, so a marker such as "%1" inside the text would not be
       // filled in turn.
       return LoadString(IDS_FINDING_LAYERS_RENAMED)
           .arg(QString::number(finding.count), QString::fromStdString(finding.text));
     }},
    {FindingKind::PointsPastLayers,
     [](const Finding& finding, Conversion) -> QString {
       return LoadString(IDS_FINDING_POINTS_PAST_LAYERS).arg(finding.count);
     }},
    {FindingKind::LayersNotListed,
     [](const Finding& finding, Conversion) -> QString {
       return LoadString(IDS_FINDING_LAYERS_NOT_LISTED).arg(finding.count);
     }},
    {FindingKind::SetUpPlaced,
     [](const Finding& finding, Conversion) -> QString {
       // The count plays no part in this text. It is built from the placement alone, with two
       // phrases made first, one for the source and one for the orientation, and then set into the
       // sentence.
       const kestrova::SetUpPlacement& setUp = finding.placement;
       using Source = kestrova::SetUpPlacement::Source;
       // Three sources are tested by name and the last branch takes whatever is left, so a source
       // added to the enumeration would be worded as carried until it gets a branch here. Only the
       // carried wording uses carriedFrom; for the others its value does not matter.
       const QString source = setUp.source == Source::Recorded  ? LoadString(IDS_PLACED_RECORDED)
                              : setUp.source == Source::Control ? LoadString(IDS_PLACED_CONTROL)
                              : setUp.source == Source::Given   ? LoadString(IDS_PLACED_GIVEN)
                                                                : LoadString(IDS_PLACED_CARRIED).arg(setUp.carriedFrom);
       // Sights, correction and largest residual are read only when the orientation is not the
       // instrument's, so they may stay unset for that one. Correction and residual are already
       // strings and keep the digits they came with.
       const QString orientation =
           setUp.orientation == kestrova::SetUpPlacement::Orientation::Instrument
               ? LoadString(IDS_ORIENTED_INSTRUMENT)
               : LoadString(IDS_ORIENTED_BACKSIGHTS)
                     .arg(QString::number(setUp.sights), QString::fromStdString(setUp.correction),
                          QString::fromStdString(setUp.largestResidual));
       // The four values go in together, the two phrases as finished text. For set-up 2 at station
       // "A1", carried from 1, source is IDS_PLACED_CARRIED filled with 1, and the sentence then
       // gets "2", "A1", that phrase and the orientation. An empty station is replaced by the same
       // wording that the face errors of a set-up use.
       return LoadString(IDS_FINDING_SET_UP_PLACED)
           .arg(QString::number(setUp.number),
                setUp.station.empty() ? LoadString(IDS_FACES_FIRST_SET_UP) : QString::fromStdString(setUp.station),
                source, orientation);
     }},
    {FindingKind::MoreSetUpsPlaced,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_MORE_SET_UPS_PLACED).arg(count);
     }},
    {FindingKind::StationClosureTold,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // The station comes first and the count second, unlike the neighbouring rows, where the
       // count leads; the string's markers have to be numbered to match.
       return LoadString(IDS_FINDING_CLOSURE)
           .arg(QString::fromStdString(finding.closure.station), count,
                QString::fromStdString(finding.closure.largestDifference));
     }},
    {FindingKind::MoreClosures,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_MORE_CLOSURES).arg(count);
     }},
    {FindingKind::SetUpsNotPlaced,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // fromStdString reads the bytes as UTF-8, so the finding's text has to be in that encoding
       // for names outside ASCII to show correctly.
       return LoadString(IDS_FINDING_NOT_PLACED).arg(count, QString::fromStdString(finding.text));
     }},
    {FindingKind::SetUpsNotOriented,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_NOT_ORIENTED).arg(count, QString::fromStdString(finding.text));
     }},
    {FindingKind::ResidualsBeyond,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // With count 3 and the text "0.012", the lower-numbered marker gets "3" and the next one
       // "0.012"; the text is shown as it comes, with no unit added here.
       return LoadString(IDS_FINDING_RESIDUALS).arg(count, QString::fromStdString(finding.text));
     }},
    {FindingKind::ClosuresBeyond,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_CLOSURES_BEYOND).arg(count, QString::fromStdString(finding.text));
     }},
    {FindingKind::HeightsGiven,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_HEIGHTS_GIVEN).arg(count);
     }},
    {FindingKind::NetworkTooLarge,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // The number beside the count is the network's own kSightsHeld, not the one of FacesCounts
       // that the split set-ups show; the two are separate constants and each text has to name its
       // own.
       return LoadString(IDS_FINDING_NETWORK_TOO_LARGE)
           .arg(count, QString::number(kestrova::NetworkCounts::kSightsHeld));
     }},
};

}  // namespace

// The view covers the rows in the order written above and owns nothing; the array is constant, so
// callers can share it without copying.
std::span<const FindingText> PointsFindingTexts() { return kTexts; }
