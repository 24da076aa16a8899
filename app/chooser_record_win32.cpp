#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "chooser_record.h"

namespace {

// Where Qt's file dialog writes its record (QSettings of the organisation
// "QtProject" without an application), from the top key down.
constexpr std::array<const wchar_t*, 3> kRecordPath = {
    L"Software\\QtProject",
    L"Software\\QtProject\\OrganizationDefaults",
    L"Software\\QtProject\\OrganizationDefaults\\FileDialog",
};

bool KeyExists(const wchar_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

struct Value {
  std::wstring name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// The key's values, byte for byte; false when they cannot be read whole (then the
// record is left as the chooser made it rather than half restored).
bool ReadValues(HKEY key, std::vector<Value>& values) {
  DWORD count = 0, longestName = 0, longestData = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName, &longestData,
                       nullptr, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  for (DWORD i = 0; i < count; ++i) {
    Value value;
    value.name.resize(longestName + 1);
    value.data.resize(longestData);
    DWORD nameSize = longestName + 1, dataSize = longestData;
    if (RegEnumValueW(key, i, value.name.data(), &nameSize, nullptr, &value.type, value.data.data(), &dataSize) !=
        ERROR_SUCCESS) {
      return false;
    }
    value.name.resize(nameSize);
    value.data.resize(dataSize);
    values.push_back(std::move(value));
  }
  return true;
}

}  // namespace

struct ChooserRecordKept::Found {
  std::size_t keysThere = 0;  // how many keys of kRecordPath were there, from the top
  bool readWhole = false;     // the record's values below, when its key was there
  std::vector<Value> values;
};

ChooserRecordKept::ChooserRecordKept() : m_found(std::make_unique<Found>()) {
  Found& found = *m_found;
  while (found.keysThere < kRecordPath.size() && KeyExists(kRecordPath[found.keysThere])) ++found.keysThere;
  if (found.keysThere < kRecordPath.size()) return;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRecordPath.back(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  found.readWhole = ReadValues(key, found.values);
  RegCloseKey(key);
}

ChooserRecordKept::~ChooserRecordKept() {
  const Found& found = *m_found;
  if (found.keysThere < kRecordPath.size()) {
    // The keys the chooser made go, with what it wrote in them.
    RegDeleteTreeW(HKEY_CURRENT_USER, kRecordPath[found.keysThere]);
    return;
  }
  if (!found.readWhole) return;
  // Another program's record: its values as they were (Qt writes no sub-keys there).
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRecordPath.back(), 0, KEY_READ | KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  std::vector<Value> now;
  if (ReadValues(key, now)) {
    for (const Value& value : now) RegDeleteValueW(key, value.name.c_str());
  }
  for (const Value& value : found.values) {
    RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
  }
  RegCloseKey(key);
}
