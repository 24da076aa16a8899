/*
 * Reads, writes and clears values in the running executable's own registry key for the current
 * user; the readers return nullopt for a missing or differently typed value.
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

// The result is ignored, so a key that does not exist is no failure.
void ForgetStoredSetting() { RegDeleteTreeW(HKEY_CURRENT_USER, ApplicationKey().c_str()); }

std::optional<int> StoredOpenValue(const wchar_t* entry) {
  DWORD value = 0;
  DWORD size = sizeof value;
  const std::wstring key = ApplicationKey() + L"\\Open";
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<std::wstring> StoredOpenText(const wchar_t* entry) {
  wchar_t value[256] = {};
  // Size in bytes, 512 here; text over 255 characters does not fit and gives nullopt.
  DWORD size = sizeof value;
  const std::wstring key = ApplicationKey() + L"\\Open";
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(value);
}

void StoreOpenValue(const wchar_t* entry, int value) {
  // Wipes every other stored value too; RegSetKeyValueW then recreates the key.
  ForgetStoredSetting();
  // -1 is stored as 0xFFFFFFFF and StoredOpenValue casts it back.
  const DWORD stored = static_cast<DWORD>(value);
  const std::wstring key = ApplicationKey() + L"\\Open";
  RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), entry, REG_DWORD, &stored, sizeof stored);
}
