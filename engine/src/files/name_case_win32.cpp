#include <windows.h>

#include "name_case.h"

namespace kestrova {

// Every Windows file system looks names up without regard to case, whatever it
// stores.
bool FoldsCase(const std::filesystem::path&) noexcept { return true; }

std::filesystem::path FoldedName(const std::filesystem::path& name) {
  // The invariant upper case, as the file systems compare names.
  const std::wstring& native = name.native();
  if (native.empty()) return name;
  std::wstring folded(native.size(), L'\0');
  const int size =
      LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, native.c_str(), static_cast<int>(native.size()),
                    folded.data(), static_cast<int>(folded.size()), nullptr, nullptr, 0);
  if (size <= 0) return name;
  folded.resize(static_cast<std::size_t>(size));
  return folded;
}

bool EqualIgnoringCase(const std::filesystem::path& first, const std::filesystem::path& second) noexcept {
  // The system's own folding, as NTFS and FAT compare names.
  return CompareStringOrdinal(first.c_str(), -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace kestrova
