#include "finding_texts.h"

#include <QStringList>

namespace {

using kestrova::Finding;
using kestrova::FindingKind;

const char* const kWordMeaning[kestrova::kSummaryWords] = {"水平角", "竖直角", "斜距", "平距", "测点高程", "测站高程"};

QString UnitName(kestrova::UnitKind kind) {
  switch (kind) {
    case kestrova::UnitKind::Standard: return {};  // never a finding
    case kestrova::UnitKind::Mil: return QStringLiteral("密位");
    case kestrova::UnitKind::MetresMillimetre: return QStringLiteral("米，至 1 毫米");
    case kestrova::UnitKind::FeetThousandth: return QStringLiteral("英尺，至 1/1000 英尺");
    case kestrova::UnitKind::MetresTenthMillimetre: return QStringLiteral("米，至 0.1 毫米");
    case kestrova::UnitKind::FeetTenThousandth: return QStringLiteral("英尺，至 1/10000 英尺");
  }
  return {};
}

QString Describe(const Finding& finding) {
  const QString count = QString::number(finding.count);
  switch (finding.kind) {
    case FindingKind::NoDataLine:
      return QStringLiteral("没有写出数据行：文件的 %1 行中没有带斜距（字 31）的测量（字 21）。").arg(count);
    case FindingKind::WordUnit:
      return QStringLiteral("字 %1（%2）的单位为 %3（%4），共 %5 行：其数值写小了 %6 倍。")
          .arg(kestrova::kSummaryWordIndex[finding.word])
          .arg(QString::fromUtf8(kWordMeaning[finding.word]))
          .arg(QChar(finding.unit))
          .arg(UnitName(kestrova::UnitKindOf(finding.word, finding.unit)), count)
          .arg(finding.factor);
    case FindingKind::Gsi8Blocks: return QStringLiteral("%1 个 GSI-8 数据块：点号写成了 0。").arg(count);
    case FindingKind::NoElevation:
      return QStringLiteral("%1 个数据行没有字 83（测点高程）：第 6 列是测站高程的相反数。").arg(count);
    case FindingKind::StoppedAtCtrlZ:
      return QStringLiteral("Ctrl-Z 字节结束了文件：其后的 %1 个字节没有转换。").arg(count);
    case FindingKind::CrOnlyLineEnds: return QStringLiteral("文件只用 CR 作行尾，整个文件被当作一行读取。");
  }
  return {};
}

}  // namespace

QString FindingsWarning(const std::vector<Finding>& findings, const QString& dataPath, bool askForFileUnits) {
  QStringList lines{QStringLiteral("数据文件可能不正确：\n%1\n").arg(dataPath)};
  for (const Finding& finding : findings) lines << QStringLiteral("• ") + Describe(finding);
  if (askForFileUnits) lines << QStringLiteral("\n要按文件自身的单位重新转换吗？");
  return lines.join(QLatin1Char('\n'));
}
