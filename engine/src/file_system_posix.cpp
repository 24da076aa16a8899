#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "file_system.h"
#include "kestrova/opened_file.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() noexcept { return {errno, std::generic_category()}; }

// No share modes on this system: an exclusive advisory lock keeps two runs from
// using one file at once. A file system without locks is used unlocked.
std::error_code LockExclusive(int fd) noexcept {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
  if (errno == EWOULDBLOCK) return OpenRefusal::InUse;
  return {};
}

// Opens `path` with `flags` and locks it; closes it again on a refusal.
std::error_code OpenLocked(const fs::path& path, int flags, int inputFd, int& fd) noexcept {
  const int opened = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY);
  if (opened < 0) return LastError();
  std::error_code error;
  struct stat status {};
  if (fstat(opened, &status) != 0) error = LastError();
  else if (S_ISDIR(status.st_mode)) error = std::make_error_code(std::errc::is_a_directory);
  else if (inputFd >= 0 && IsSameRegularFile(inputFd, opened)) error = OpenRefusal::SameAsInput;
  else error = LockExclusive(opened);
  if (error) {
    close(opened);
    return error;
  }
  fd = opened;
  return {};
}

void (*g_cleanup)() = nullptr;

void CleanUpAndReraise(int signal) {
  g_cleanup();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

}  // namespace

std::error_code OpenForReading(const fs::path& path, int& fd) noexcept { return OpenLocked(path, O_RDONLY, -1, fd); }

std::error_code OpenExistingForWriting(const fs::path& path, int inputFd, int& fd) noexcept {
  return OpenLocked(path, O_WRONLY, inputFd, fd);
}

bool IsSameRegularFile(int first, int second) noexcept {
  struct stat a {}, b {};
  return fstat(first, &a) == 0 && fstat(second, &b) == 0 && S_ISREG(a.st_mode) && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

bool IsRegularFile(int fd) noexcept {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

std::error_code CreateNewFile(const fs::path& path, int& fd) noexcept {
  // 0666 less the umask, as any new file; nobody else writes it, so no lock.
  fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return LastError();
  return {};
}

void KeepOwnerAndMode(int replaced, int replacement) noexcept {
  struct stat status {};
  if (fstat(replaced, &status) != 0) return;
  // Another owner needs privileges; without them the file stays ours.
  if (fchown(replacement, status.st_uid, status.st_gid) != 0) errno = 0;
  fchmod(replacement, status.st_mode & 07777);
}

std::error_code SyncFile(int fd) noexcept {
  if (fsync(fd) != 0 && errno != EINVAL) return LastError();  // EINVAL: nothing to sync
  return {};
}

std::error_code MoveIntoPlace(const fs::path& temporary, const fs::path& destination) noexcept {
  if (rename(temporary.c_str(), destination.c_str()) != 0) return LastError();
  return {};
}

void RemoveFile(const fs::path& path) noexcept { unlink(path.c_str()); }

std::error_code CloseFile(int fd) noexcept {
  // Linux releases the descriptor even when close() reports an error: never retry.
  if (close(fd) != 0 && errno != EINTR) return LastError();
  return {};
}

long long ReadSome(int fd, char* buffer, std::size_t size) noexcept { return read(fd, buffer, size); }

long long WriteSome(int fd, const char* data, std::size_t size) noexcept { return write(fd, data, size); }

std::uint64_t UnreadBytes(int fd) noexcept {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  const off_t position = lseek(fd, 0, SEEK_CUR);
  return position >= 0 && status.st_size > position ? static_cast<std::uint64_t>(status.st_size - position) : 0;
}

void RemoveFileNow(const char* path) noexcept { unlink(path); }

void OnTermination(void (*cleanup)()) noexcept {
  g_cleanup = cleanup;
  struct sigaction action {};
  action.sa_handler = CleanUpAndReraise;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    // A signal the caller's parent ignores (nohup) stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace kestrova
