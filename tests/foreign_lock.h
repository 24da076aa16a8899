// Holds a file as another conversion (or, on Windows, any other program) would,
// so that a run finds it in use.
#pragma once

#include <filesystem>

namespace kestrova::test {

class ForeignLock {
public:
  explicit ForeignLock(const std::filesystem::path& path);
  ~ForeignLock();
  ForeignLock(const ForeignLock&) = delete;
  ForeignLock& operator=(const ForeignLock&) = delete;

private:
  void* m_handle;
};

}  // namespace kestrova::test
