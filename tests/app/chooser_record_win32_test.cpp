// The system's real file chooser on Windows leaves no record of Qt's in the
// registry: none where there was none, another program's as it was.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cwchar>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop.h"

namespace {

constexpr const wchar_t* kTop = L"Software\\QtProject";
constexpr const wchar_t* kRecord = L"Software\\QtProject\\OrganizationDefaults\\FileDialog";
constexpr const wchar_t* kOther = L"Software\\QtProject\\OrganizationDefaults\\OtherProgram";

using Values = std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>>;

// The key's values; `exists` says whether the key is there at all.
Values ValuesOf(const wchar_t* path, bool& exists) {
  Values values;
  HKEY key = nullptr;
  exists = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) == ERROR_SUCCESS;
  if (!exists) return values;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    BYTE data[1024];
    DWORD nameSize = 256, dataSize = sizeof data, type = 0;
    if (RegEnumValueW(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    values[std::wstring(name, nameSize)] = {type, std::vector<BYTE>(data, data + dataSize)};
  }
  RegCloseKey(key);
  return values;
}

void SetValue(const wchar_t* path, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

constexpr const wchar_t* kChooserTitle = L"Kestrova chooser under test";

// This process's chooser: of the system's dialog class (Qt has a hidden window
// of the same title), and not another test program's.
HWND OwnChooser() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM result) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t className[16], title[64];
        if (process != GetCurrentProcessId() || !GetClassNameW(window, className, 16) ||
            std::wcscmp(className, L"#32770") != 0 || !GetWindowTextW(window, title, 64) ||
            std::wcscmp(title, kChooserTitle) != 0) {
          return TRUE;
        }
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Shows the real chooser and cancels it as soon as it is on the screen, again
// while it stays there: a cancel that comes before it is ready is lost.
void ChooseAndCancel() {
  std::atomic<bool> returned = false, seen = false;
  std::thread closer([&] {
    for (int i = 0; i < 1200 && !returned; ++i) {
      if (HWND window = OwnChooser()) {
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        seen = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  SystemDesktop desktop;
  const auto chosen = desktop.ChooseOpenFile(
      nullptr, FileChooser{QStringLiteral("GSI|*.gsi||"), QString::fromWCharArray(kChooserTitle)});
  returned = true;
  closer.join();
  ASSERT_TRUE(seen) << "the chooser never showed";
  EXPECT_FALSE(chosen.has_value());
}

}  // namespace

// One test for the three cases: they share the user's registry key, which tests
// run side by side would change under each other.
TEST(ChooserRecord, IsLeftAsItWas) {
  const struct {
    const char* name;
    bool otherKey;    // another Qt program's key beside the record
    bool withRecord;  // and the file dialog's record of that program
  } cases[] = {
      {"none there", false, false},
      {"another program's record and a key beside it", true, true},
      {"a key beside it only", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegDeleteTreeW(HKEY_CURRENT_USER, kTop);
    const wchar_t folder[] = L"file:///C:/elsewhere";
    const DWORD number = 7;
    const BYTE header[] = {0, 0, 0, 0xff, 1};
    if (c.otherKey) SetValue(kOther, L"kept", REG_DWORD, &number, sizeof number);
    if (c.withRecord) {
      SetValue(kRecord, L"lastVisited", REG_SZ, folder, sizeof folder);
      SetValue(kRecord, L"treeViewHeader", REG_BINARY, header, sizeof header);
    }
    bool recordBefore = false, otherBefore = false;
    const Values before = ValuesOf(kRecord, recordBefore);
    const Values otherValues = ValuesOf(kOther, otherBefore);

    ChooseAndCancel();

    bool topAfter = false, recordAfter = false, otherAfter = false;
    ValuesOf(kTop, topAfter);
    if (!c.otherKey) {
      EXPECT_FALSE(topAfter) << "HKCU\\Software\\QtProject is left behind";
      continue;
    }
    EXPECT_EQ(ValuesOf(kRecord, recordAfter), before);
    EXPECT_EQ(recordAfter, recordBefore);
    EXPECT_EQ(ValuesOf(kOther, otherAfter), otherValues);
    EXPECT_TRUE(otherAfter);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, kTop);
}
