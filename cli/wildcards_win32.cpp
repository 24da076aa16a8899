#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "wildcards.h"

namespace kestrova::cli {
namespace {

std::wstring Wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
  return result;
}

std::string Utf8(const std::wstring& text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
  return result;
}

}  // namespace

std::vector<std::string> ExpandWildcards(const std::string& input) {
  const std::wstring pattern = Wide(input);
  const std::size_t nameStart = pattern.find_last_of(L"\\/:") + 1;  // 0 when there is no folder part
  if (pattern.find_first_of(L"*?", nameStart) == std::wstring::npos) return {input};
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
  std::vector<std::string> files;
  for (const std::wstring& name : names) files.push_back(Utf8(pattern.substr(0, nameStart) + name));
  return files;
}

}  // namespace kestrova::cli
