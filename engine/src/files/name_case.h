// Letter case in names: whether a folder's file system takes names that differ
// only in case for one file (FAT and exFAT sticks and cards, NTFS, SMB shares, a
// case-folding ext4 folder; every folder on Windows), one implementation per
// platform (name_case_posix.cpp, name_case_win32.cpp).
#pragma once

#include <filesystem>

namespace kestrova {

// Whether the file system of `folder` folds letter case in names. Where that
// cannot be told (an empty folder on a FUSE file system), it is taken to fold:
// treating two names as one file refuses at most a run that was safe.
bool FoldsCase(const std::filesystem::path& folder) noexcept;
// Whether two names are one under such a folder's case rule.
bool EqualIgnoringCase(const std::filesystem::path& first, const std::filesystem::path& second) noexcept;
// The name as that rule sees it: two names are one exactly when these are equal.
std::filesystem::path FoldedName(const std::filesystem::path& name);

// FullPath and SpellOneFile (kestrova/file_names.h) compare whole paths under
// these rules.

}  // namespace kestrova
