/*
 * Takes an exclusive flock, waiting if need be, and keeps the descriptor in the handle until the
 * destructor closes it, which releases the lock.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "foreign_lock.h"

namespace kestrova::test {

ForeignLock::ForeignLock(const std::filesystem::path& path, bool create) {
  const int fd = open(path.c_str(), O_RDONLY | (create ? O_CREAT : 0), 0644);
  flock(fd, LOCK_EX);
  m_handle = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
}

ForeignLock::~ForeignLock() { close(static_cast<int>(reinterpret_cast<std::intptr_t>(m_handle))); }

}  // namespace kestrova::test
