#include <windows.h>

#include "name_case.h"

namespace kestrova {

// Every Windows file system looks names up without regard to case, whatever it
// stores.
bool FoldsCase(const std::filesystem::path&) noexcept { return true; }

bool EqualIgnoringCase(const std::filesystem::path& first, const std::filesystem::path& second) noexcept {
  // The system's own folding, as NTFS and FAT compare names.
  return CompareStringOrdinal(first.c_str(), -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace kestrova
