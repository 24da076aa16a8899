#include "finding_texts.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>

#include "findings/room_texts.h"
#include "kestrova_rc.h"

std::vector<FindingText> AllFindingTexts() {
  std::vector<FindingText> texts;
  for (const auto room : {RunFindingTexts, ClassicFindingTexts, MeasureFindingTexts, SurveyFindingTexts,
                          PointsFindingTexts, LevellingFindingTexts}) {
    const std::span<const FindingText> own = room();
    texts.insert(texts.end(), own.begin(), own.end());
  }
  return texts;
}

namespace {

using kestrova::Finding;
using kestrova::FindingKind;

QString Describe(const Finding& finding, kestrova::Conversion conversion) {
  // Each kind's text by its number, from the rooms' tables (a test holds them to one each).
  static const std::array<const FindingText*, kestrova::kFindingKinds> byKind = [] {
    static const std::vector<FindingText> texts = AllFindingTexts();
    std::array<const FindingText*, kestrova::kFindingKinds> table{};
    for (const FindingText& text : texts) table[static_cast<std::size_t>(text.kind)] = &text;
    return table;
  }();
  const auto kind = static_cast<std::size_t>(finding.kind);
  if (kind >= kestrova::kFindingKinds || byKind[kind] == nullptr) return {};
  return byKind[kind]->text(finding, conversion);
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
    if (!std::exchange(also, true)) lines << LoadString(IDS_FINDINGS_ALSO);
    lines << QStringLiteral("• ") + Describe(finding, conversion);
  }
  if (ask) lines << LoadString(IDS_FINDINGS_ASK);
  return lines.join(QLatin1Char('\n'));
}

QString FindingsInformation(const std::vector<Finding>& findings, kestrova::Conversion conversion,
                            const QString& dataPath) {
  QStringList lines{LoadString(IDS_FINDINGS_DONE).arg(dataPath)};
  for (const Finding& finding : findings) lines << QStringLiteral("• ") + Describe(finding, conversion);
  return lines.join(QLatin1Char('\n'));
}

bool OnlyInformation(const std::vector<Finding>& findings) {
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
