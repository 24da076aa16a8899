#include "finding_texts.h"

#include <QStringList>
#include <algorithm>

#include "conversion_texts.h"
#include "kestrova_rc.h"

namespace {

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

QString Describe(const Finding& finding, kestrova::Conversion conversion) {
  const QString count = QString::number(finding.count);
  switch (finding.kind) {
    case FindingKind::NoDataLine:
      return LoadString(IDS_FINDING_NO_DATA_LINE).arg(count, LoadString(TextsOf(conversion).dataLineNeeds));
    case FindingKind::WordUnit:
      return LoadString(IDS_FINDING_WORD_UNIT)
          .arg(kestrova::kSummaryWordIndex[finding.word])
          .arg(LoadString(IDS_WORD_HORIZONTAL_ANGLE + finding.word))
          .arg(QChar(finding.unit))
          .arg(LoadString(UnitNameId(kestrova::UnitKindOf(finding.word, finding.unit))), count)
          .arg(finding.factor);
    case FindingKind::Gsi8Blocks: return LoadString(IDS_FINDING_GSI8_BLOCKS).arg(count);
    case FindingKind::NoElevation: return LoadString(IDS_FINDING_NO_ELEVATION).arg(count);
    case FindingKind::StoppedAtCtrlZ: return LoadString(IDS_FINDING_CTRL_Z).arg(count);
    case FindingKind::CrOnlyLineEnds: return LoadString(IDS_FINDING_CR_ONLY);
    case FindingKind::ComputedHorizontal: return LoadString(IDS_FINDING_COMPUTED_HORIZONTAL).arg(count);
    case FindingKind::ComputedHeight: return LoadString(IDS_FINDING_COMPUTED_HEIGHT).arg(count);
    case FindingKind::NoHorizontal: return LoadString(IDS_FINDING_NO_HORIZONTAL).arg(count);
    case FindingKind::NoHeight: return LoadString(IDS_FINDING_NO_HEIGHT).arg(count);
    case FindingKind::UndecidedValues: return LoadString(IDS_FINDING_UNDECIDED).arg(count);
    case FindingKind::PointsRecorded: return LoadString(IDS_FINDING_POINTS_RECORDED).arg(count);
    case FindingKind::PointsComputed: return LoadString(IDS_FINDING_POINTS_COMPUTED).arg(count);
    case FindingKind::NoStation: return LoadString(IDS_FINDING_NO_STATION).arg(count);
    case FindingKind::StationUnknown: return LoadString(IDS_FINDING_STATION_UNKNOWN).arg(count);
    case FindingKind::NoHorizontalAngle: return LoadString(IDS_FINDING_NO_HZ).arg(count);
    case FindingKind::NoDistance: return LoadString(IDS_FINDING_NO_DISTANCE).arg(count);
    case FindingKind::StationSetUps: return LoadString(IDS_FINDING_SET_UPS).arg(count);
    case FindingKind::PointHeightsEmpty: return LoadString(IDS_FINDING_POINT_HEIGHTS).arg(count);
    case FindingKind::RepeatedPointIds: return LoadString(IDS_FINDING_REPEATED_IDS).arg(count);
    case FindingKind::TiesRoundedUp: return LoadString(IDS_FINDING_TIES_ROUNDED_UP).arg(count);
    case FindingKind::ExtentsUnknown: return LoadString(IDS_FINDING_EXTENTS);
    case FindingKind::LevellingLineDone: {
      const kestrova::LevellingLine& line = finding.line;
      const auto point = [](const std::string& id, const std::string& height) {
        return height.empty()
                   ? LoadString(IDS_LEVELLING_POINT_UNKNOWN).arg(QString::fromStdString(id))
                   : LoadString(IDS_LEVELLING_POINT).arg(QString::fromStdString(id), QString::fromStdString(height));
      };
      return LoadString(IDS_FINDING_LEVELLING_LINE)
          .arg(QLatin1String(kestrova::LevellingMethodName(line.method)), count,
               point(line.startPoint, line.startHeight), point(line.endPoint, line.endHeight),
               QString::fromStdString(line.length), QString::fromStdString(line.balance));
    }
    case FindingKind::MoreLevellingLines: return LoadString(IDS_FINDING_MORE_LEVELLING_LINES).arg(count);
    case FindingKind::HeightMismatch:
      return LoadString(IDS_FINDING_HEIGHT_MISMATCH).arg(count, QString::fromStdString(finding.text));
    case FindingKind::ReadingsOutside: return LoadString(IDS_FINDING_READINGS_OUTSIDE).arg(count);
    case FindingKind::NoStartHeight: return LoadString(IDS_FINDING_NO_START_HEIGHT).arg(count);
    case FindingKind::SetUpCutShort: return LoadString(IDS_FINDING_CUT_SHORT).arg(count);
    case FindingKind::SetUpFaceErrors: {
      const kestrova::SetUpFaces& setUp = finding.faces;
      const auto text = [](const std::string& value) { return QString::fromStdString(value); };
      QString told = LoadString(IDS_FINDING_SET_UP_FACES)
                         .arg(setUp.station.empty() ? LoadString(IDS_FACES_FIRST_SET_UP) : text(setUp.station), count,
                              text(setUp.collimation), text(setUp.largestCollimation), text(setUp.index),
                              text(setUp.largestIndex), text(setUp.largestDistance));
      if (setUp.needsAdjusting) told += LoadString(IDS_FACES_TO_ADJUST);
      return told;
    }
    case FindingKind::MoreFaceSetUps: return LoadString(IDS_FINDING_MORE_FACE_SET_UPS).arg(count);
    case FindingKind::InstrumentToAdjust: return LoadString(IDS_FINDING_TO_ADJUST).arg(count);
    case FindingKind::FacesReduced:
      return LoadString(IDS_FINDING_FACES_REDUCED).arg(count, QString::number(finding.sights));
    case FindingKind::OneFaceTargets: return LoadString(IDS_FINDING_ONE_FACE).arg(count);
    case FindingKind::FacesDisagree:
      return LoadString(IDS_FINDING_FACES_DISAGREE).arg(count, QString::fromStdString(finding.text));
    case FindingKind::SetUpsSplit:
      return LoadString(IDS_FINDING_SET_UPS_SPLIT).arg(count, QString::number(kestrova::FacesCounts::kSightsHeld));
    case FindingKind::SetUpPlaced: {
      const kestrova::SetUpPlacement& setUp = finding.placement;
      using Source = kestrova::SetUpPlacement::Source;
      const QString source = setUp.source == Source::Recorded  ? LoadString(IDS_PLACED_RECORDED)
                             : setUp.source == Source::Control ? LoadString(IDS_PLACED_CONTROL)
                             : setUp.source == Source::Given   ? LoadString(IDS_PLACED_GIVEN)
                                                               : LoadString(IDS_PLACED_CARRIED).arg(setUp.carriedFrom);
      const QString orientation =
          setUp.orientation == kestrova::SetUpPlacement::Orientation::Instrument
              ? LoadString(IDS_ORIENTED_INSTRUMENT)
              : LoadString(IDS_ORIENTED_BACKSIGHTS)
                    .arg(QString::number(setUp.sights), QString::fromStdString(setUp.correction),
                         QString::fromStdString(setUp.largestResidual));
      return LoadString(IDS_FINDING_SET_UP_PLACED)
          .arg(QString::number(setUp.number),
               setUp.station.empty() ? LoadString(IDS_FACES_FIRST_SET_UP) : QString::fromStdString(setUp.station),
               source, orientation);
    }
    case FindingKind::MoreSetUpsPlaced: return LoadString(IDS_FINDING_MORE_SET_UPS_PLACED).arg(count);
    case FindingKind::StationClosureTold:
      return LoadString(IDS_FINDING_CLOSURE)
          .arg(QString::fromStdString(finding.closure.station), count,
               QString::fromStdString(finding.closure.largestDifference));
    case FindingKind::MoreClosures: return LoadString(IDS_FINDING_MORE_CLOSURES).arg(count);
    case FindingKind::SetUpsNotPlaced:
      return LoadString(IDS_FINDING_NOT_PLACED).arg(count, QString::fromStdString(finding.text));
    case FindingKind::SetUpsNotOriented:
      return LoadString(IDS_FINDING_NOT_ORIENTED).arg(count, QString::fromStdString(finding.text));
    case FindingKind::ResidualsBeyond:
      return LoadString(IDS_FINDING_RESIDUALS).arg(count, QString::fromStdString(finding.text));
    case FindingKind::ClosuresBeyond:
      return LoadString(IDS_FINDING_CLOSURES_BEYOND).arg(count, QString::fromStdString(finding.text));
    case FindingKind::HeightsGiven: return LoadString(IDS_FINDING_HEIGHTS_GIVEN).arg(count);
    case FindingKind::NetworkTooLarge:
      return LoadString(IDS_FINDING_NETWORK_TOO_LARGE)
          .arg(count, QString::number(kestrova::NetworkCounts::kSightsHeld));
    case FindingKind::UnknownUnit:
      return LoadString(IDS_FINDING_UNKNOWN_UNIT).arg(count).arg(finding.wordIndex).arg(QChar(finding.unit));
    case FindingKind::MetresAndFeet: return LoadString(IDS_FINDING_METRES_AND_FEET);
    case FindingKind::CommaInPointId: return LoadString(IDS_FINDING_COMMA_IN_ID).arg(count);
  }
  return {};
}

}  // namespace

QString FindingsWarning(const std::vector<Finding>& findings, kestrova::Conversion conversion, const QString& dataPath,
                        bool ask) {
  QStringList lines{LoadString(IDS_FINDINGS_HEADER).arg(dataPath)};
  for (const Finding& finding : findings) lines << QStringLiteral("• ") + Describe(finding, conversion);
  if (ask) lines << LoadString(IDS_FINDINGS_ASK);
  return lines.join(QLatin1Char('\n'));
}

bool ClassicNumbersAreWrong(const std::vector<Finding>& findings) {
  for (const Finding& finding : findings) {
    switch (finding.kind) {
      case FindingKind::WordUnit:
      case FindingKind::Gsi8Blocks:
      case FindingKind::NoElevation:
      case FindingKind::CrOnlyLineEnds: return true;
      default: break;
    }
  }
  return false;
}

bool HasFinding(const std::vector<Finding>& findings, FindingKind kind) {
  return std::any_of(findings.begin(), findings.end(), [kind](const Finding& finding) { return finding.kind == kind; });
}
