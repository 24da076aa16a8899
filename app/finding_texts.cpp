/*
 * Turns the findings of a run into message text. The rooms' tables are joined into one, a
 * finding's kind picks its row there, and the row's function words it; the messages put each
 * wording on a bulleted line below a header that names the data file. The predicates work on the
 * findings alone, without the tables.
 */
#include "finding_texts.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "findings/room_texts.h"
#include "kestrova_rc.h"

const kestrova::FindingTable<FindingText>& AllFindingTexts() {
  // Built on the first call and shared by reference after it. The rooms' functions are passed in,
  // not called here.
  static const kestrova::FindingTable<FindingText> table{RunFindingTexts,     ClassicFindingTexts,
                                                         MeasureFindingTexts, SurveyFindingTexts,
                                                         PointsFindingTexts,  LevellingFindingTexts};
  return table;
}

namespace {

using kestrova::Finding;
using kestrova::FindingKind;

QString Describe(const Finding& finding, kestrova::Conversion conversion) {
  // Each kind has one text in the rooms' tables: a test holds them to it.
  const FindingText* const text = AllFindingTexts().Find(finding.kind);
  // A kind without a row gives an empty text, which leaves a bare bullet in the message.
  return text ? text->text(finding, conversion) : QString();
}

}  // namespace

QString FindingsWarning(const std::vector<Finding>& findings, kestrova::Conversion conversion, const QString& dataPath,
                        bool ask) {
  QStringList lines{LoadString(IDS_FINDINGS_HEADER).arg(dataPath)};
  for (const Finding& finding : findings) {
    if (!kestrova::IsInformation(finding)) lines << QStringLiteral("• ") + Describe(finding, conversion);
  }
  // What the run did, after what may be wrong.
  bool also = false;
  for (const Finding& finding : findings) {
    if (!kestrova::IsInformation(finding)) continue;
    // exchange returns the old value, so the heading comes only before the first information.
    // Information, warning, information gives: header, warning, heading, information, information.
    if (!std::exchange(also, true)) lines << LoadString(IDS_FINDINGS_ALSO);
    lines << QStringLiteral("• ") + Describe(finding, conversion);
  }
  if (ask) lines << LoadString(IDS_FINDINGS_ASK);
  return lines.join(QLatin1Char('\n'));
}

QString FindingsInformation(const std::vector<Finding>& findings, kestrova::Conversion conversion,
                            const QString& dataPath) {
  QStringList lines{LoadString(IDS_FINDINGS_DONE).arg(dataPath)};
  // Nothing is filtered here: a warning would be listed like information, so OnlyInformation has
  // to hold for the findings.
  for (const Finding& finding : findings) lines << QStringLiteral("• ") + Describe(finding, conversion);
  return lines.join(QLatin1Char('\n'));
}

bool OnlyInformation(const std::vector<Finding>& findings) {
  // True for an empty list too.
  return std::all_of(findings.begin(), findings.end(),
                     [](const Finding& finding) { return kestrova::IsInformation(finding); });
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
