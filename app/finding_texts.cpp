#include "finding_texts.h"

#include <QStringList>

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

QString Describe(const Finding& finding) {
  const QString count = QString::number(finding.count);
  switch (finding.kind) {
    case FindingKind::NoDataLine: return LoadString(IDS_FINDING_NO_DATA_LINE).arg(count);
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
  }
  return {};
}

}  // namespace

QString FindingsWarning(const std::vector<Finding>& findings, const QString& dataPath, bool askForFileUnits) {
  QStringList lines{LoadString(IDS_FINDINGS_HEADER).arg(dataPath)};
  for (const Finding& finding : findings) lines << QStringLiteral("• ") + Describe(finding);
  if (askForFileUnits) lines << LoadString(IDS_FINDINGS_ASK);
  return lines.join(QLatin1Char('\n'));
}
