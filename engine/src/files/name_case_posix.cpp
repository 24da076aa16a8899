#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "file_system.h"
#include "name_case.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

char SwappedCase(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

// Whether the folder's names show its rule: a name with a letter found again
// under its other case, which no entry holds, is folded; missing, or an entry of
// its own, it is not. Nothing to tell by: std::nullopt.
std::optional<bool> RuleOfEntries(int folder) {
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return std::nullopt;
  // Closed also when a name cannot be stored (out of memory).
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(fdopendir(listed), closedir);
  if (!entries) {
    close(listed);
    return std::nullopt;
  }
  std::set<std::string> names;
  while (const dirent* entry = readdir(entries.get())) {
    if (names.size() == 10000) break;  // enough to find a name with a letter
    names.insert(entry->d_name);
  }
  for (const std::string& name : names) {
    std::string swapped = name;
    std::transform(swapped.begin(), swapped.end(), swapped.begin(), SwappedCase);
    if (swapped == name) continue;
    if (names.contains(swapped)) return false;
    struct stat status {};
    return fstatat(folder, swapped.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
  }
  return std::nullopt;
}

// What a file system's type says of its folders' case rule. Folding: FAT,
// exFAT, NTFS (both drivers), SMB and CIFS, HFS and HFS+, and FUSE, which serves
// exFAT and NTFS sticks and may serve anything (true). Never folding but where a
// folder says so itself (the case-folding flag): ext2-4, btrfs, tmpfs, whose
// folders' names need not be read (false). Any other: std::nullopt.
std::optional<bool> RuleOfType(int folder) {
  struct statfs system {};
  if (fstatfs(folder, &system) != 0) return std::nullopt;
  switch (static_cast<unsigned long>(system.f_type)) {
    case 0x4d44:      // FAT
    case 0x2011bab0:  // exFAT
    case 0x5346544e:  // NTFS
    case 0x7366746e:  // ntfs3
    case 0x517b:      // SMB
    case 0xff534d42:  // CIFS
    case 0xfe534d42:  // SMB2
    case 0x4244:      // HFS
    case 0x482b:      // HFS+
    case 0x65735546:  // FUSE
      return true;
    case 0xef53:      // ext2, ext3, ext4
    case 0x9123683e:  // btrfs
    case 0x01021994:  // tmpfs
      return false;
    default: return std::nullopt;
  }
}

}  // namespace

bool FoldsCase(const fs::path& folder) noexcept {
  try {
    const char* name = folder.empty() ? "." : folder.c_str();
    FileHandle handle(open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.IsOpen()) {
      // A folder that may be written but not listed (a drop box) has its type only.
      FileHandle passed(open(name, O_PATH | O_DIRECTORY | O_CLOEXEC));
      return passed.IsOpen() && RuleOfType(passed.Get()).value_or(false);
    }
    int flags = 0;
    if (ioctl(handle.Get(), FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL)) return true;
    const std::optional<bool> byType = RuleOfType(handle.Get());
    if (byType == false) return false;
    if (const std::optional<bool> rule = RuleOfEntries(handle.Get())) return *rule;
    return byType.value_or(false);
  } catch (const std::exception&) {
    return true;  // out of memory: the safe side
  }
}

fs::path FoldedName(const fs::path& name) {
  std::string folded = name.native();
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

bool EqualIgnoringCase(const fs::path& first, const fs::path& second) noexcept {
  const std::string& a = first.native();
  const std::string& b = second.native();
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return x == y || (SwappedCase(x) == y && SwappedCase(x) != x);
         });
}

}  // namespace kestrova
