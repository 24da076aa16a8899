// How the runs tell files apart by name, for callers that check their files
// before a run (the command line's -d) the same way.
#pragma once

#include <filesystem>
#include <map>

namespace kestrova {

// A path as spellings are compared: absolute, links resolved as far as they exist.
std::filesystem::path FullPath(const std::filesystem::path& path) noexcept;
// Whether two full paths spell one file, whatever their identities say: the same
// folders and name, each step compared under the case rule of the folder it is in
// (names that differ only in letter case are one file on FAT and exFAT sticks,
// NTFS and SMB shares, and always on Windows), so "Sub/site.gsi" and
// "SUB/SITE.GSI" on a stick, where FUSE gives each spelling its own number.
bool SpellOneFile(const std::filesystem::path& first, const std::filesystem::path& second) noexcept;

// SpellOneFile as a value, for many paths at once (a folder of jobs): two full
// paths spell one file exactly when their keys are equal, each name folded where
// its folder folds case. Each folder's rule is asked once. Throws nothing but
// std::bad_alloc.
class SpellingKeys {
public:
  std::filesystem::path::string_type KeyOf(const std::filesystem::path& full);

private:
  std::map<std::filesystem::path, bool> m_folds;  // each folder's rule, once asked
};

}  // namespace kestrova
