// The dialog's texts of the measuring conversions' shared findings: units, rounding ties, set-ups by code blocks and
// the two faces.
#include "room_texts.h"

#include "conversion_texts.h"
#include "kestrova_rc.h"

namespace {

using kestrova::Conversion;
using kestrova::Finding;
using kestrova::FindingKind;

// LoadString runs inside the functions, when a finding is worded, and not while this array is
// initialised.
const FindingText kTexts[] = {
    {FindingKind::UndecidedValues,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_UNDECIDED).arg(count);
     }},
    {FindingKind::UnknownUnit,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // Three arg calls fill the markers from the lowest up: count, word index, unit. QChar makes
       // the unit appear as its character and not as a number.
       return LoadString(IDS_FINDING_UNKNOWN_UNIT).arg(count).arg(finding.wordIndex).arg(QChar(finding.unit));
     }},
    {FindingKind::MetresAndFeet,
     [](const Finding&, Conversion) -> QString { return LoadString(IDS_FINDING_METRES_AND_FEET); }},
    {FindingKind::StationSetUps,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_SET_UPS).arg(count);
     }},
    {FindingKind::SetUpFaceErrors,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // The values in this part of the finding are strings ready to show. Only the station is
       // tested for being empty; it then gets a wording of its own, while another empty value
       // would leave a gap in the text.
       const kestrova::SetUpFaces& setUp = finding.faces;
       const auto text = [](const std::string& value) { return QString::fromStdString(value); };
       // All seven values go in with one call, so a percent sign and digit in a station's name are
       // not taken for a marker.
       QString told = LoadString(IDS_FINDING_SET_UP_FACES)
                          .arg(setUp.station.empty() ? LoadString(IDS_FACES_FIRST_SET_UP) : text(setUp.station), count,
                               text(setUp.collimation), text(setUp.largestCollimation), text(setUp.index),
                               text(setUp.largestIndex), text(setUp.largestDistance));
       // Added after the markers are filled and without a separator: a space or punctuation
       // between the two texts has to come from the strings themselves.
       if (setUp.needsAdjusting) told += LoadString(IDS_FACES_TO_ADJUST);
       return told;
     }},
    {FindingKind::MoreFaceSetUps,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_MORE_FACE_SET_UPS).arg(count);
     }},
    {FindingKind::InstrumentToAdjust,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_TO_ADJUST).arg(count);
     }},
    {FindingKind::FacesReduced,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // Two different numbers, which must not change places: with count 4 and sights 9, the
       // lower-numbered marker gets "4" and the next one "9".
       return LoadString(IDS_FINDING_FACES_REDUCED).arg(count, QString::number(finding.sights));
     }},
    {FindingKind::OneFaceTargets,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_ONE_FACE).arg(count);
     }},
    {FindingKind::FacesDisagree,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       return LoadString(IDS_FINDING_FACES_DISAGREE).arg(count, QString::fromStdString(finding.text));
     }},
    {FindingKind::SetUpsSplit,
     [](const Finding& finding, Conversion) -> QString {
       const QString count = QString::number(finding.count);
       // The second number is read from the engine's constant, so the text follows when that
       // constant changes.
       return LoadString(IDS_FINDING_SET_UPS_SPLIT).arg(count, QString::number(kestrova::FacesCounts::kSightsHeld));
     }},
};

}  // namespace

// Converts the array to a span of its full length; a row added above needs no change here.
std::span<const FindingText> MeasureFindingTexts() { return kTexts; }
