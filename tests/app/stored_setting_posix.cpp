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
  const auto match =
      QRegularExpression(QStringLiteral("^\\[Open\\]\nConversion=(\\d+)\nFile=(\\d+)\n$")).match(config.readAll());
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(QString::fromWCharArray(entry) == QLatin1String("File") ? 2 : 1).toInt();
}
