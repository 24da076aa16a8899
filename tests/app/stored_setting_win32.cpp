/*
 * Deletes or reads the setting by direct registry calls, under a key built from the application
 * name at each call.
 */
#include <windows.h>

#include <QCoreApplication>

#include "kestrova_app.h"
#include "stored_setting.h"

namespace {

// HKEY_CURRENT_USER\Software\<settings root>\<executable name>
std::wstring ApplicationKey() {
  return (QStringLiteral("Software\\") + CKestrovaApp::kRegistryKey + QLatin1Char('\\') +
          QCoreApplication::applicationName())
      .toStdWString();
}

}  // namespace

// Takes the "Open" subkey along; the result is ignored, so a missing key passes.
void ForgetStoredSetting() { RegDeleteTreeW(HKEY_CURRENT_USER, ApplicationKey().c_str()); }

std::optional<int> StoredOpenValue(const wchar_t* entry) {
  DWORD value = 0;
  DWORD size = sizeof value;
  const std::wstring key = ApplicationKey() + L"\\Open";
  // The type filter makes a value stored as text fail too.
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}
