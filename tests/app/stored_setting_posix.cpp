/*
 * Handles the INI file as plain text, without QSettings. The path is rebuilt from XDG_CONFIG_HOME
 * and the application name on each call, so both must be set beforehand and stay unchanged between
 * calls. Both readers share one strict match and differ only in the value pattern.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

// The value of `entry` when it matches `value` (a regular expression).
std::optional<QString> StoredOpen(const wchar_t* entry, const QString& value) {
  QFile config(ConfigFile());
  if (!config.open(QIODevice::ReadOnly)) return std::nullopt;
  // The INI file holds the one section and its values, nothing else.
  const QString text = QString::fromUtf8(config.readAll());
  // One blank line, comment or second section makes every entry read as absent.
  if (!QRegularExpression(QStringLiteral("^\\[Open\\]\n(\\w+=[^\n]*\n)+$")).match(text).hasMatch()) return std::nullopt;
  // The newlines on both sides force a whole-line match: with digits wanted, "File=1" yields "1"
  // but "File=1x" yields nothing.
  const auto match =
      QRegularExpression(QStringLiteral("\n%1=(%2)\n").arg(QString::fromWCharArray(entry), value)).match(text);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1);
}

}  // namespace

std::optional<int> StoredOpenValue(const wchar_t* entry) {
  const auto value = StoredOpen(entry, QStringLiteral("\\d+"));
  if (!value) return std::nullopt;
  // Digits too large for an int give 0, not nullopt.
  return value->toInt();
}

std::optional<std::wstring> StoredOpenText(const wchar_t* entry) {
  const auto value = StoredOpen(entry, QStringLiteral("[^\n]*"));
  if (!value) return std::nullopt;
  return value->toStdWString();
}

void StoreOpenValue(const wchar_t* entry, int value) {
  // Opening a file for writing doesn't create its missing directories.
  QDir().mkpath(QFileInfo(ConfigFile()).path());
  QFile config(ConfigFile());
  config.open(QIODevice::WriteOnly | QIODevice::Truncate);
  config.write(QStringLiteral("[Open]\n%1=%2\n").arg(QString::fromWCharArray(entry)).arg(value).toUtf8());
}
