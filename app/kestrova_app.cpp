/*
 * Runs the main dialog once and serves as the settings store that the dialog reads while it is
 * constructed and writes when it closes. Each access opens its own QSettings under the current
 * root, so the root must be set before the dialog exists.
 */
#include "kestrova_app.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>

#include "kestrova_dlg.h"

const QString CKestrovaApp::kRegistryKey = QStringLiteral("应用程序向导生成的本地应用程序");

namespace {

QString Key(const QString& section, const QString& entry) { return section + QLatin1Char('/') + entry; }

}  // namespace

CKestrovaApp::CKestrovaApp(Desktop& desktop) : m_desktop(desktop) {}

bool CKestrovaApp::InitInstance() {
  // Must come before the dialog, whose constructor already reads the saved choices.
  SetRegistryKey(kRegistryKey);
  CKestrovaDlg dlg(*this, m_desktop);
  if (!m_strStartFile.isEmpty()) {
    // The zero timer fires only once DoModal runs its event loop, when the controls exist.
    QTimer::singleShot(0, &dlg, [&dlg, path = m_strStartFile] { dlg.OnOpenFile(path); });
  }
  dlg.DoModal();
  return false;
}

void CKestrovaApp::SetRegistryKey(const QString& key) { m_strRegistryKey = key; }

int CKestrovaApp::GetProfileInt(const QString& section, const QString& entry, int nDefault) {
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_strRegistryKey,
                           QCoreApplication::applicationName());
  bool ok = false;
  const int value = settings.value(Key(section, entry)).toInt(&ok);
  // A missing entry and text that is no number, such as "12a", both give the default.
  return ok ? value : nDefault;
}

void CKestrovaApp::WriteProfileInt(const QString& section, const QString& entry, int nValue) {
  // A store that cannot be written loses the value without a message.
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_strRegistryKey,
                     QCoreApplication::applicationName());
  settings.setValue(Key(section, entry), nValue);
}

QString CKestrovaApp::GetProfileString(const QString& section, const QString& entry, const QString& strDefault) {
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_strRegistryKey,
                           QCoreApplication::applicationName());
  const QVariant value = settings.value(Key(section, entry));
  // Only a missing entry gives the default; a stored empty text is returned as it is.
  return value.isValid() ? value.toString() : strDefault;
}

void CKestrovaApp::WriteProfileString(const QString& section, const QString& entry, const QString& strValue) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, m_strRegistryKey,
                     QCoreApplication::applicationName());
  settings.setValue(Key(section, entry), strValue);
}
