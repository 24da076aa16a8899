#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "file_system.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() noexcept { return {errno, std::generic_category()}; }

// Every run marks the files it holds with a lock on one byte far beyond any GSI
// file's end (an open file description lock, apart from the flock that shuts
// others out), so that a file held by another run is told from one held by
// another program.
constexpr off_t kRunMarkByte = 0x7ffffffffffffffe;

struct flock RunMark(short type) noexcept {
  struct flock mark {};
  mark.l_type = type;
  mark.l_whence = SEEK_SET;
  mark.l_start = kRunMarkByte;
  mark.l_len = 1;
  return mark;
}

void MarkAsRunsFile(int fd) noexcept {
  const int mode = fcntl(fd, F_GETFL);
  struct flock mark = RunMark((mode & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK);
  fcntl(fd, F_OFD_SETLK, &mark);  // a file system without such locks only loses the finer message
}

bool IsHeldByRun(int fd) noexcept {
  struct flock mark = RunMark(F_WRLCK);
  return fcntl(fd, F_OFD_GETLK, &mark) == 0 && mark.l_type != F_UNLCK;
}

// No share modes on this system: an exclusive advisory lock keeps two runs from
// using one file at once. A file system without locks is used unlocked.
std::error_code LockExclusive(int fd) noexcept {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    MarkAsRunsFile(fd);
    return {};
  }
  if (errno == EWOULDBLOCK) return IsHeldByRun(fd) ? OpenRefusal::InUseByConversion : OpenRefusal::InUseByProgram;
  return {};
}

// What is at a name that could not be opened as a file, when that says more
// than the system's error: a socket has a name but cannot be opened at all.
std::error_code WhyNotOpened(int folder, const char* name, std::error_code error) noexcept {
  struct stat status {};
  if (error.value() == ENXIO && fstatat(folder, name, &status, 0) == 0 && S_ISSOCK(status.st_mode)) {
    return OpenRefusal::IsSocket;
  }
  return error;
}

// Opens `path` with `flags` and locks it; closes it again on a refusal.
std::error_code OpenLocked(int folder, const char* name, int flags, int inputFd, FileHandle& file) noexcept {
  FileHandle opened(openat(folder, name, flags | O_CLOEXEC | O_NOCTTY));
  if (!opened.IsOpen()) return WhyNotOpened(folder, name, LastError());
  struct stat status {};
  if (fstat(opened.Get(), &status) != 0) return LastError();
  if (S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (inputFd >= 0 && IsSameRegularFile(inputFd, opened.Get())) return OpenRefusal::SameAsInput;
  // Only a regular file is held: a lock on a device (/dev/zero, a terminal) would
  // shut out every other process of the system that uses it.
  if (S_ISREG(status.st_mode)) {
    if (const std::error_code error = LockExclusive(opened.Get())) return error;
  }
  file = std::move(opened);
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
  constexpr std::int64_t kNanoseconds = 1000000000;
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * kNanoseconds + status.st_mtim.tv_nsec,
          static_cast<std::int64_t>(status.st_ctim.tv_sec) * kNanoseconds + status.st_ctim.tv_nsec};
}

// Whether a folder is sticky and everybody may write to it, as /tmp.
bool IsSharedStickyFolder(const struct stat& folder) noexcept {
  return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

// What a name holds that is not a plain file, as a refusal; `error` when it is a
// plain file or nothing.
std::error_code InTheWay(int folder, const char* name, std::error_code error) noexcept {
  struct stat status {};
  if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return error;
  if (S_ISFIFO(status.st_mode)) return OpenRefusal::FifoInTheWay;
  if (S_ISDIR(status.st_mode)) return OpenRefusal::FolderInTheWay;
  if (S_ISLNK(status.st_mode)) return OpenRefusal::LinkInTheWay;
  if (S_ISSOCK(status.st_mode)) return OpenRefusal::SocketInTheWay;
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return OpenRefusal::DeviceInTheWay;
  return error;
}

bool CopyExtendedAttributes(int from, int to) noexcept {
  try {
    const ssize_t size = flistxattr(from, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    if (size == 0) return true;
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t listed = flistxattr(from, names.data(), names.size());
    if (listed < 0) return false;
    bool all = true;
    for (ssize_t at = 0; at < listed; at += static_cast<ssize_t>(std::strlen(&names[at])) + 1) {
      const char* name = &names[at];
      const ssize_t length = fgetxattr(from, name, nullptr, 0);
      if (length < 0) continue;
      std::vector<char> value(static_cast<std::size_t>(length));
      const ssize_t got = fgetxattr(from, name, value.data(), value.size());
      if (got < 0) continue;
      // Names this user may not set (security.*, trusted.*) are left as the new
      // file has them; a lost ACL entry would change who may use the file.
      if (fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) != 0 &&
          std::strncmp(name, "system.", 7) == 0) {
        all = false;
      }
    }
    return all;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The signals whose default is to end the process, besides SIGKILL and SIGSTOP;
// SIGPIPE and SIGXFSZ are ignored instead.
sigset_t EndingSignals() noexcept {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {
           SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,  SIGUSR1,
           SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
           SIGSTKFLT,
#endif
#ifdef SIGPWR
           SIGPWR,
#endif
       }) {
    sigaddset(&set, signal);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&set, signal);
  return set;
}

void (*g_cleanup)() = nullptr;

void CleanUpAndReraise(int signal) {
  g_cleanup();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  // Waits while this handler runs and ends the process as it returns; a fault
  // comes back at once at its instruction.
  raise(signal);
}

// Where the handler runs when the stack itself overflowed.
alignas(16) char g_signalStack[64 * 1024];

std::atomic<int> g_held{0};
sigset_t g_heldBefore;

}  // namespace

std::error_code OpenForReading(const fs::path& path, FileHandle& file) noexcept {
  return OpenLocked(AT_FDCWD, path.c_str(), O_RDONLY, -1, file);
}

std::error_code OpenSpecialForWriting(const fs::path& path, int inputFd, FileHandle& file) noexcept {
  return OpenLocked(AT_FDCWD, path.c_str(), O_WRONLY, inputFd, file);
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

int OwnStreamNamed(const fs::path& path) noexcept {
  const char* name = path.c_str();
  int fd = -1;
  if (std::strcmp(name, "/dev/stdout") == 0) {
    fd = 1;
  } else if (std::strcmp(name, "/dev/stderr") == 0) {
    fd = 2;
  } else {
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
      const std::size_t length = std::strlen(prefix);
      if (std::strncmp(name, prefix, length) != 0) continue;
      const char* digits = name + length;
      char* end = nullptr;
      const long number = std::strtol(digits, &end, 10);
      if (*digits >= '0' && *digits <= '9' && *end == '\0' && number <= 1 << 20) fd = static_cast<int>(number);
    }
  }
  return fd >= 0 && fcntl(fd, F_GETFD) != -1 ? fd : -1;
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

std::error_code CheckLinkToFollow(const fs::path& link, const fs::path& folder) noexcept {
  struct stat self {};
  struct stat shared {};
  if (lstat(link.c_str(), &self) != 0 || !S_ISLNK(self.st_mode) || stat(folder.c_str(), &shared) != 0) return {};
  if (IsSharedStickyFolder(shared) && self.st_uid != geteuid() && self.st_uid != shared.st_uid) {
    return OpenRefusal::ForeignLink;
  }
  return {};
}

Place PlaceIn(int folder, const fs::path& folderPath, const fs::path& name) {
  return {folder, name, folderPath / name};
}

const fs::path& NameToRemove(const Place& file) noexcept { return file.name; }

std::error_code OpenFolder(const fs::path& folder, FileHandle& handle) noexcept {
  // A folder that may be passed through but not listed still takes new files.
  FileHandle opened(open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!opened.IsOpen()) return LastError();
  handle = std::move(opened);
  return {};
}

bool IsAppendOnlyFolder(int folder) noexcept {
  struct statx extended {};
  return statx(folder, "", AT_EMPTY_PATH, 0, &extended) == 0 && (extended.stx_attributes_mask & STATX_ATTR_APPEND) &&
         (extended.stx_attributes & STATX_ATTR_APPEND);
}

std::error_code LockName(const Place& lock, FileHandle& handle) noexcept {
  const char* name = lock.name.c_str();
  // A run that finishes removes its lock file while holding it: a lock taken on a
  // file that no longer has the name is no lock, so take the new one.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Never blocks on a FIFO and never follows a link: the name is checked below.
    FileHandle opened(
        openat(lock.folder, name, O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (!opened.IsOpen()) {
      const std::error_code error = InTheWay(lock.folder, name, LastError());
      struct stat status {};
      if (error == std::errc::permission_denied && fstatat(lock.folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          status.st_uid != geteuid()) {
        return OpenRefusal::ForeignLockInTheWay;
      }
      return error;
    }
    struct stat held {};
    struct stat named {};
    if (fstat(opened.Get(), &held) != 0 || !S_ISREG(held.st_mode)) {
      return InTheWay(lock.folder, name, OpenRefusal::DeviceInTheWay);
    }
    if (flock(opened.Get(), LOCK_EX | LOCK_NB) != 0) {
      // A file system without locks: the name is used unlocked, with no handle.
      return errno == EWOULDBLOCK ? OpenRefusal::InUseByConversion : std::error_code();
    }
    if (fstatat(lock.folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      handle = std::move(opened);
      return {};
    }
  }
  return OpenRefusal::InUseByConversion;
}

void UnlockName(const Place& lock, FileHandle) noexcept {
  // While still held (the handle closes as this returns), so that no run takes a
  // lock on a name about to go.
  unlinkat(lock.folder, lock.name.c_str(), 0);
}

std::error_code LockFolder(int folder, FileHandle& handle) noexcept {
  FileHandle opened(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened.IsOpen()) return LastError();
  if (flock(opened.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return OpenRefusal::InUseByConversion;
  handle = std::move(opened);
  return {};
}

std::error_code OpenExistingForWriting(const Place& file, int inputFd, FileHandle& handle) noexcept {
  return OpenLocked(file.folder, file.name.c_str(), O_WRONLY | O_NOFOLLOW, inputFd, handle);
}

std::error_code CheckReplaceable(const Place& file, int fd) noexcept {
  struct stat status {};
  struct stat folder {};
  if (fstat(fd, &status) != 0 || fstat(file.folder, &folder) != 0) return {};
  const uid_t user = geteuid();
  if ((folder.st_mode & S_ISVTX) && user != 0 && user != status.st_uid && user != folder.st_uid) {
    return OpenRefusal::ProtectedFolder;
  }
#ifdef STATX_ATTR_MOUNT_ROOT
  struct statx extended {};
  if (statx(fd, "", AT_EMPTY_PATH, 0, &extended) == 0 && (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
      (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT)) {
    return OpenRefusal::MountPoint;
  }
#endif
  if (status.st_dev != folder.st_dev) return OpenRefusal::MountPoint;
  return {};
}

std::error_code CreateTemporary(const Place& temporary, int replaced, FileHandle& file, bool& named) noexcept {
  // A new name gets what any new file gets (umask, a folder's default ACL); a
  // replacement starts private and is widened to the old file's mode.
  const mode_t mode = replaced >= 0 ? 0600 : 0666;
  const char* name = temporary.name.c_str();
  // One left by a killed run goes: the name lock is ours. Anything else stays.
  if (const std::error_code error = InTheWay(temporary.folder, name, {})) return error;
  unlinkat(temporary.folder, name, 0);
#ifdef O_TMPFILE
  // Linking an unnamed file needs /proc or privileges.
  if (access("/proc/self/fd", X_OK) == 0 || geteuid() == 0) {
    FileHandle unnamed(openat(temporary.folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (unnamed.IsOpen()) {
      file = std::move(unnamed);
      named = false;
      return {};
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return LastError();
  }
#endif
  FileHandle created(
      openat(temporary.folder, name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, mode));
  if (!created.IsOpen()) return InTheWay(temporary.folder, name, LastError());
  file = std::move(created);
  named = true;
  return {};
}

std::error_code LinkAs(int fd, const Place& name) noexcept {
  if (linkat(fd, "", name.folder, name.name.c_str(), AT_EMPTY_PATH) == 0) return {};
  if (errno == EEXIST) return LastError();
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (linkat(AT_FDCWD, self, name.folder, name.name.c_str(), AT_SYMLINK_FOLLOW) != 0) return LastError();
  return {};
}

bool KeepOwnerAndMode(int replaced, int replacement) noexcept {
  struct stat before {};
  if (fstat(replaced, &before) != 0) return false;
  // Each on its own: a member of the file's group may keep the group although
  // only a privileged user may give the file another owner.
  if (fchown(replacement, static_cast<uid_t>(-1), before.st_gid) != 0) errno = 0;
  if (fchown(replacement, before.st_uid, static_cast<gid_t>(-1)) != 0) errno = 0;
  const bool attributes = CopyExtendedAttributes(replaced, replacement);  // ACLs are among them
  fchmod(replacement, before.st_mode & 07777);
  struct stat after {};
  return attributes && fstat(replacement, &after) == 0 && after.st_uid == before.st_uid &&
         after.st_gid == before.st_gid && (after.st_mode & 07777) == (before.st_mode & 07777);
}

std::error_code SyncFile(int fd) noexcept {
  if (fsync(fd) != 0 && errno != EINVAL) return LastError();  // EINVAL: nothing to sync
  return {};
}

std::error_code MoveIntoPlace(FileHandle file, const Place& temporary, const Place& destination, FileHandle&) noexcept {
  // Closed first: a file system that writes back on close (NFS) reports its
  // failure before the old file is gone.
  if (const std::error_code error = file.Close()) return error;
  if (renameat(temporary.folder, temporary.name.c_str(), destination.folder, destination.name.c_str()) != 0) {
    return LastError();
  }
  SyncFolder(destination.folder);  // the new name on the disk too
  return {};
}

void SyncFolder(int folder) noexcept {
  const int opened = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened >= 0) {
    fsync(opened);
    close(opened);
  }
}

std::error_code WriteInPlace(int from, int to, bool& started) noexcept {
  started = false;
  struct stat status {};
  if (fstat(from, &status) != 0) return LastError();
  if (status.st_size > 0 && posix_fallocate(to, 0, status.st_size) == ENOSPC) {
    return std::make_error_code(std::errc::no_space_on_device);
  }
  char buffer[64 * 1024];
  for (off_t at = 0; at < status.st_size;) {
    std::error_code error;
    const long long got = RetryingInterrupted([&] { return pread(from, buffer, sizeof buffer, at); }, error);
    if (got <= 0) return error ? error : std::make_error_code(std::errc::io_error);
    for (long long put = 0; put < got;) {
      started = true;
      const long long count = RetryingInterrupted(
          [&] { return pwrite(to, buffer + put, static_cast<std::size_t>(got - put), at + put); }, error);
      if (count <= 0) return error ? error : std::make_error_code(std::errc::io_error);
      put += count;
    }
    at += static_cast<off_t>(got);
  }
  started = true;
  if (ftruncate(to, status.st_size) != 0) return LastError();
  return SyncFile(to);
}

void RemoveName(const Place& file) noexcept { unlinkat(file.folder, file.name.c_str(), 0); }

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

long long WriteSomeAt(int fd, std::uint64_t offset, const char* data, std::size_t size,
                      std::error_code& error) noexcept {
  return RetryingInterrupted([&] { return pwrite(fd, data, size, static_cast<off_t>(offset)); }, error);
}

std::uint64_t UnreadBytes(int fd) noexcept {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  const off_t position = lseek(fd, 0, SEEK_CUR);
  return position >= 0 && status.st_size > position ? static_cast<std::uint64_t>(status.st_size - position) : 0;
}

bool IsClosedDescriptor(int fd) noexcept { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

int OpenNullDevice(bool forReading) noexcept { return open("/dev/null", forReading ? O_RDONLY : O_WRONLY); }

void MakeStandardStreamsBinary() noexcept {}  // streams are bytes already here

void RemoveFileNow(int folder, const char* name) noexcept { unlinkat(folder, name, 0); }

void OnTermination(void (*cleanup)()) noexcept {
  g_cleanup = cleanup;
  stack_t stack{};
  stack.ss_sp = g_signalStack;
  stack.ss_size = sizeof g_signalStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = CleanUpAndReraise;
  action.sa_flags = SA_ONSTACK;
  // No second signal may interrupt the clean-up.
  action.sa_mask = EndingSignals();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&action.sa_mask, signal) != 1) continue;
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

void HoldSignals() noexcept {
  if (g_held.fetch_add(1) > 0) return;
  const sigset_t ending = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &ending, &g_heldBefore);
}

void ReleaseSignals() noexcept {
  if (g_held.fetch_sub(1) != 1) return;
  pthread_sigmask(SIG_SETMASK, &g_heldBefore, nullptr);
}

}  // namespace kestrova
