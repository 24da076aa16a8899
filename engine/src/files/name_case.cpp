#include "name_case.h"

#include "kestrova/file_names.h"

namespace kestrova {

namespace fs = std::filesystem;

fs::path FullPath(const fs::path& path) noexcept {
  try {
    std::error_code error;
    fs::path full = fs::weakly_canonical(path, error);
    if (error) full = fs::absolute(path, error).lexically_normal();
    return full;
  } catch (const std::exception&) {
    return path;  // out of memory: compared as given
  }
}

bool SpellOneFile(const fs::path& first, const fs::path& second) noexcept {
  try {
    auto a = first.begin(), b = second.begin();
    fs::path folder;
    for (; a != first.end() && b != second.end(); ++a, ++b) {
      // A root's own name (a drive) is looked up by the system's rule.
      if (*a != *b && !(EqualIgnoringCase(*a, *b) && FoldsCase(folder.empty() ? *a : folder))) return false;
      folder /= *a;
    }
    return a == first.end() && b == second.end();
  } catch (const std::exception&) {
    return true;  // out of memory: the safe side, as one file
  }
}

fs::path::string_type SpellingKeys::KeyOf(const fs::path& full) {
  fs::path key, folder;
  for (const fs::path& name : full) {
    // A root's own name (a drive) is looked up by the system's rule.
    const fs::path& rule = folder.empty() ? name : folder;
    auto known = m_folds.find(rule);
    if (known == m_folds.end()) known = m_folds.emplace(rule, FoldsCase(rule)).first;
    key /= known->second ? FoldedName(name) : name;
    folder /= name;
  }
  return key.native();
}

}  // namespace kestrova
