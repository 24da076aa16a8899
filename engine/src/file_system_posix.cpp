#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "file_system.h"
#include "opened_file.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() noexcept { return {errno, std::generic_category()}; }

// No share modes on this system: an exclusive advisory lock keeps two runs from
// using one file at once. A file system without locks is used unlocked.
std::error_code LockExclusive(int fd, OpenRefusal whenHeld) noexcept {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
  if (errno == EWOULDBLOCK) return whenHeld;
  return {};
}

// Opens `path` with `flags` and locks it; closes it again on a refusal.
std::error_code OpenLocked(const fs::path& path, int flags, int inputFd, int& fd) noexcept {
  const int opened = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY);
  if (opened < 0) return LastError();
  std::error_code error;
  struct stat status {};
  if (fstat(opened, &status) != 0)
    error = LastError();
  else if (S_ISDIR(status.st_mode))
    error = std::make_error_code(std::errc::is_a_directory);
  else if (inputFd >= 0 && IsSameRegularFile(inputFd, opened))
    error = OpenRefusal::SameAsInput;
  // Only a regular file is held: a lock on a device (/dev/zero, a terminal) would
  // shut out every other process of the system that uses it.
  else if (S_ISREG(status.st_mode))
    error = LockExclusive(opened, OpenRefusal::InUseByProgram);
  if (error) {
    close(opened);
    return error;
  }
  fd = opened;
  return {};
}

// A read or write, again when a signal interrupted it: the bytes moved, or -1
// with `error` set.
template <typename Transfer>
long long RetryingInterrupted(Transfer transfer, std::error_code& error) noexcept {
  for (;;) {
    const ssize_t count = transfer();
    if (count >= 0) return count;
    if (errno != EINTR) {
      error = LastError();
      return -1;
    }
  }
}

FileState StateFrom(const struct stat& status) noexcept {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// The folder of a path, as open() takes it.
std::string FolderOf(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return folder.empty() ? std::string(".") : folder.native();
}

void CopyExtendedAttributes(int from, int to) noexcept {
  try {
    const ssize_t size = flistxattr(from, nullptr, 0);
    if (size <= 0) return;
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t listed = flistxattr(from, names.data(), names.size());
    for (ssize_t at = 0; at < listed; at += static_cast<ssize_t>(std::char_traits<char>::length(&names[at])) + 1) {
      const char* name = &names[at];
      const ssize_t length = fgetxattr(from, name, nullptr, 0);
      if (length < 0) continue;
      std::vector<char> value(static_cast<std::size_t>(length));
      const ssize_t got = fgetxattr(from, name, value.data(), value.size());
      // Names this user may not set (security.*, trusted.*) are left as the new file has them.
      if (got >= 0) fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
    }
  } catch (const std::bad_alloc&) {
  }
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
  struct stat a {};
  struct stat b {};
  return fstat(first, &a) == 0 && fstat(second, &b) == 0 && S_ISREG(a.st_mode) && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

bool IsRegularFile(int fd) noexcept {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

bool IsSpecialFile(const fs::path& path) noexcept {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

bool StateOf(int fd, FileState& state) noexcept {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  state = StateFrom(status);
  return true;
}

bool StateOf(const fs::path& path, FileState& state) noexcept {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  state = StateFrom(status);
  return true;
}

std::error_code LockName(const fs::path& lock, int& fd) noexcept {
  // A run that finishes removes its lock file while holding it: a lock taken on a
  // file that no longer has the name is no lock, so take the new one.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int opened = open(lock.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644);
    if (opened < 0) return LastError();
    if (const std::error_code error = LockExclusive(opened, OpenRefusal::InUseByConversion)) {
      close(opened);
      return error;
    }
    struct stat held {};
    struct stat named {};
    if (fstat(opened, &held) == 0 && stat(lock.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      fd = opened;
      return {};
    }
    close(opened);
  }
  return OpenRefusal::InUseByConversion;
}

void UnlockName(const fs::path& lock, int fd) noexcept {
  unlink(lock.c_str());  // while still held, so that no run takes a lock on a name about to go
  close(fd);
}

std::error_code CheckReplaceable(const fs::path& path, int fd) noexcept {
  struct stat file {};
  struct stat folder {};
  if (fstat(fd, &file) != 0 || stat(FolderOf(path).c_str(), &folder) != 0) return {};
  const uid_t user = geteuid();
  if ((folder.st_mode & S_ISVTX) && user != 0 && user != file.st_uid && user != folder.st_uid) {
    return OpenRefusal::ProtectedFolder;
  }
#ifdef STATX_ATTR_MOUNT_ROOT
  struct statx extended {};
  if (statx(fd, "", AT_EMPTY_PATH, 0, &extended) == 0 && (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
      (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT)) {
    return OpenRefusal::MountPoint;
  }
#endif
  if (file.st_dev != folder.st_dev) return OpenRefusal::MountPoint;
  return {};
}

std::error_code CreateTemporary(const fs::path& temporary, int replaced, int& fd, bool& named) noexcept {
  // A new name gets what any new file gets (umask, a folder's default ACL); a
  // replacement starts private and is widened to the old file's mode.
  const mode_t mode = replaced >= 0 ? 0600 : 0666;
  unlink(temporary.c_str());  // left by a killed run: the name lock is ours
#ifdef O_TMPFILE
  // Linking an unnamed file needs /proc or privileges.
  if (access("/proc/self/fd", X_OK) == 0 || geteuid() == 0) {
    fd = open(FolderOf(temporary).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) {
      named = false;
      return {};
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return LastError();
  }
#endif
  fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, mode);
  if (fd < 0) return LastError();
  named = true;
  return {};
}

std::error_code LinkTemporary(int fd, const fs::path& temporary) noexcept {
  if (linkat(fd, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0) return {};
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) return LastError();
  return {};
}

void KeepOwnerAndMode(int replaced, int replacement) noexcept {
  struct stat status {};
  if (fstat(replaced, &status) != 0) return;
  // Each on its own: a member of the file's group may keep the group although
  // only a privileged user may give the file another owner.
  if (fchown(replacement, static_cast<uid_t>(-1), status.st_gid) != 0) errno = 0;
  if (fchown(replacement, status.st_uid, static_cast<gid_t>(-1)) != 0) errno = 0;
  CopyExtendedAttributes(replaced, replacement);  // ACLs are among them
  fchmod(replacement, status.st_mode & 07777);
}

std::error_code SyncFile(int fd) noexcept {
  if (fsync(fd) != 0 && errno != EINVAL) return LastError();  // EINVAL: nothing to sync
  return {};
}

std::error_code MoveIntoPlace(const fs::path& temporary, const fs::path& destination, int&) noexcept {
  if (rename(temporary.c_str(), destination.c_str()) != 0) return LastError();
  // The new name on the disk too; a folder that cannot be synced is no failure.
  const int folder = open(FolderOf(destination).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return {};
}

void RemoveFile(const fs::path& path) noexcept { unlink(path.c_str()); }

std::error_code CloseFile(int fd) noexcept {
  // Linux releases the descriptor even when close() reports an error: never retry.
  if (close(fd) != 0 && errno != EINTR) return LastError();
  return {};
}

long long ReadSome(int fd, char* buffer, std::size_t size, std::error_code& error) noexcept {
  return RetryingInterrupted([&] { return read(fd, buffer, size); }, error);
}

long long WriteSome(int fd, const char* data, std::size_t size, std::error_code& error) noexcept {
  return RetryingInterrupted([&] { return write(fd, data, size); }, error);
}

std::uint64_t UnreadBytes(int fd) noexcept {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  const off_t position = lseek(fd, 0, SEEK_CUR);
  return position >= 0 && status.st_size > position ? static_cast<std::uint64_t>(status.st_size - position) : 0;
}

// Streams are bytes already here: nothing to make binary.
unsigned ReserveStandardDescriptors() noexcept {
  unsigned closed = 0;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    closed |= 1u << fd;
    // The lowest free number is this one: the ones below are open already.
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) close(null);
  }
  return closed;
}

void RemoveFileNow(const char* path) noexcept { unlink(path); }

void OnTermination(void (*cleanup)()) noexcept {
  g_cleanup = cleanup;
  struct sigaction action {};
  action.sa_handler = CleanUpAndReraise;
  sigemptyset(&action.sa_mask);
  for (const int signal :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL}) {
    struct sigaction previous {};
    // A signal the caller's parent ignores (nohup) stays ignored.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  // A write into a closed pipe or past the file-size limit then fails with EPIPE
  // or EFBIG, which the run reports like any failed write.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace kestrova
