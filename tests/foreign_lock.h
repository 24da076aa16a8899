// Holds a file as another conversion (or, on Windows, any other program) would,
// so that a run finds it in use.
#pragma once

#include <filesystem>

namespace kestrova::test {

class ForeignLock {
public:
  // Creates the file first when `create` is set; a missing file is not held.
  explicit ForeignLock(const std::filesystem::path& path, bool create = false);
  ~ForeignLock();
  ForeignLock(const ForeignLock&) = delete;
  ForeignLock& operator=(const ForeignLock&) = delete;

private:
  void* m_handle;
};

}  // namespace kestrova::test
