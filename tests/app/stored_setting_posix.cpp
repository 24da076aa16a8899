#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include "kestrova_app.h"
#include "stored_setting.h"

namespace {

QString ConfigFile() {
  return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/") + CKestrovaApp::kRegistryKey +
         QStringLiteral("/") + QCoreApplication::applicationName() + QStringLiteral(".conf");
}

}  // namespace

void ForgetStoredSetting() { QFile::remove(ConfigFile()); }

std::optional<int> StoredOpenValue(const wchar_t* entry) {
  QFile config(ConfigFile());
  if (!config.open(QIODevice::ReadOnly)) return std::nullopt;
  // The INI file holds the one section and its values, nothing else.
  const QString text = QString::fromUtf8(config.readAll());
  if (!QRegularExpression(QStringLiteral("^\\[Open\\]\n(\\w+=[^\n]*\n)+$")).match(text).hasMatch()) return std::nullopt;
  const auto match =
      QRegularExpression(QStringLiteral("\n%1=(\\d+)\n").arg(QString::fromWCharArray(entry))).match(text);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toInt();
}
