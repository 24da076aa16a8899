/*
 * Input without a wildcard in its last component comes back unchecked; otherwise one search
 * collects bare names, which are sorted ignoring case and then given their folder prefix again.
 */
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "wildcards.h"

namespace kestrova::cli {

std::vector<std::filesystem::path> ExpandWildcards(const std::filesystem::path& input) {
  // A path is UTF-16 here: the wide-character API takes it as it is.
  const std::wstring& pattern = input.native();
  // With no separator, npos + 1 wraps to 0; `C:\a\*.gsi` gives 5, so the prefix kept is `C:\a\`.
  const std::size_t nameStart = pattern.find_last_of(L"\\/:") + 1;  // 0 when there is no folder part
  if (pattern.find_first_of(L"*?", nameStart) == std::wstring::npos) return {input};
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search != INVALID_HANDLE_VALUE) {
    // The opening call already filled `found` with the first match, so it is used before the next
    // is fetched.
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
  std::vector<std::filesystem::path> files;
  for (const std::wstring& name : names) files.emplace_back(pattern.substr(0, nameStart) + name);
  return files;
}

}  // namespace kestrova::cli
