#include <windows.h>

#include "foreign_lock.h"

namespace kestrova::test {

// Open without sharing, as an editor that keeps its file open does.
ForeignLock::ForeignLock(const std::filesystem::path& path, bool create)
    : m_handle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, create ? OPEN_ALWAYS : OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr)) {}

ForeignLock::~ForeignLock() {
  if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
}

}  // namespace kestrova::test
