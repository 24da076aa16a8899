#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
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

// Whether the lock that keeps `fd` from being locked is a run's mark: another
// program's lock over the whole file covers that byte too.
bool IsHeldByRun(int fd) noexcept {
  struct flock mark = RunMark(F_WRLCK);
  return fcntl(fd, F_OFD_GETLK, &mark) == 0 && mark.l_type != F_UNLCK && mark.l_start == kRunMarkByte &&
         mark.l_len == 1;
}

// Whether another program holds a record lock (fcntl, lockf or an open file
// description lock, as office programs and databases take them) that conflicts
// with using the file as `fd` is opened: a reader's lock keeps it from being
// written, a writer's from being read too. The system sees none of this process's
// own open file description, and a run's mark lies beyond the range asked about.
bool IsRecordLocked(int fd) noexcept {
  struct flock probe {};
  probe.l_type = (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0;
  probe.l_len = kRunMarkByte;
  return fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// No share modes on this system: an exclusive advisory lock keeps two runs from
// using one file at once, and other programs' record locks are respected. A file
// system without locks is used unlocked.
std::error_code LockExclusive(int fd) noexcept {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return IsHeldByRun(fd) ? OpenRefusal::InUseByConversion : OpenRefusal::InUseByProgram;
  } else {
    MarkAsRunsFile(fd);
  }
  if (IsRecordLocked(fd)) return OpenRefusal::InUseByProgram;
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

bool IsFileAt(const fs::path& path, int fd) noexcept {
  struct stat named {};
  struct stat held {};
  return stat(path.c_str(), &named) == 0 && fstat(fd, &held) == 0 && named.st_dev == held.st_dev &&
         named.st_ino == held.st_ino;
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
  try {
    // Links are followed one at a time until a name lies in this process's own
    // descriptor folder (/proc/PID/fd, or a thread's /proc/PID/task/TID/fd, which
    // /dev/fd, /dev/stdout and /proc/self reach); the descriptor is named there
    // whether it is open or not, and its own link is never followed.
    const std::string own = "/proc/" + std::to_string(getpid()) + "/";
    fs::path name = path;
    for (int hop = 0; hop < kLinkHops; ++hop) {
      std::error_code error;
      const fs::path parent = name.has_relative_path() ? name.parent_path() : name;
      const fs::path folder = fs::canonical(parent.empty() ? fs::path(".") : parent, error);
      if (error) return -1;
      const std::string& real = folder.native();
      const std::string digits = name.filename().native();
      const bool ownFolder =
          real.starts_with(own) &&
          (real.substr(own.size()) == "fd" || (real.substr(own.size()).starts_with("task/") && real.ends_with("/fd") &&
                                               real.find('/', own.size() + 5) == real.size() - 3));
      if (ownFolder) {
        if (digits.empty() || digits.size() > 7 || digits.find_first_not_of("0123456789") != std::string::npos) {
          return -1;
        }
        return std::stoi(digits);
      }
      if (!fs::is_symlink(fs::symlink_status(name, error))) return -1;
      const fs::path target = fs::read_symlink(name, error);
      if (error) return -1;
      name = target.is_absolute() ? target : folder / target;
    }
  } catch (const std::exception&) {
  }
  return -1;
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

std::error_code CheckLinksToFollow(const fs::path& path) noexcept {
  try {
    std::error_code error;
    // Resolved from the root, one name at a time: `reached` never holds a link, so
    // ".." is its lexical parent.
    fs::path reached = path.is_absolute() ? path.root_path() : fs::current_path(error);
    if (error) return {};
    std::vector<fs::path> rest;  // the names still to walk, the next one last
    const auto push = [&rest](const fs::path& names) {
      const fs::path relative = names.relative_path();
      std::vector<fs::path> parts(relative.begin(), relative.end());
      rest.insert(rest.end(), parts.rbegin(), parts.rend());
    };
    push(path);
    for (int hop = 0; !rest.empty();) {
      const fs::path part = std::move(rest.back());
      rest.pop_back();
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        reached = reached.parent_path();
        continue;
      }
      const fs::path next = reached / part;
      struct stat link {};
      if (lstat(next.c_str(), &link) != 0) return {};  // nothing further exists to follow
      if (!S_ISLNK(link.st_mode)) {
        reached = next;
        continue;
      }
      struct stat folder {};
      if (stat(reached.c_str(), &folder) == 0 && IsSharedStickyFolder(folder) && link.st_uid != geteuid() &&
          link.st_uid != folder.st_uid) {
        return OpenRefusal::ForeignLink;
      }
      const fs::path target = fs::read_symlink(next, error);
      if (error || ++hop > kLinkHops) return {};  // opening it reports the loop
      if (target.is_absolute()) reached = target.root_path();
      push(target);
    }
  } catch (const std::exception&) {
    return std::make_error_code(std::errc::not_enough_memory);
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

std::error_code CreateTemporary(const Place& temporary, int replaced, bool unnamedOnly, FileHandle& file,
                                bool& named) noexcept {
  // A new name gets what any new file gets (umask, a folder's default ACL); a
  // replacement starts private and is widened to the old file's mode.
  const mode_t mode = replaced >= 0 ? 0600 : 0666;
  const char* name = temporary.name.c_str();
  // One left by a killed run goes: the name lock is ours (a folder that keeps
  // every name has neither). Anything else stays.
  if (!unnamedOnly) {
    if (const std::error_code error = InTheWay(temporary.folder, name, {})) return error;
    if (unlinkat(temporary.folder, name, 0) != 0 && errno != ENOENT) {
      const std::error_code error = LastError();
      struct stat status {};
      if (fstatat(temporary.folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_uid != geteuid()) {
        return OpenRefusal::ForeignFileInTheWay;
      }
      return error;
    }
  }
#ifdef O_TMPFILE
  // Linking an unnamed file needs /proc or privileges; one that is only copied
  // from needs neither.
  if (unnamedOnly || access("/proc/self/fd", X_OK) == 0 || geteuid() == 0) {
    FileHandle unnamed(openat(temporary.folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (unnamed.IsOpen()) {
      file = std::move(unnamed);
      named = false;
      return {};
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return LastError();
  }
#endif
  if (unnamedOnly) return OpenRefusal::AppendOnlyFolder;
  FileHandle created(
      openat(temporary.folder, name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, mode));
  if (!created.IsOpen()) return InTheWay(temporary.folder, name, LastError());
  file = std::move(created);
  named = true;
  return {};
}

std::error_code CreateNew(const Place& file, FileHandle& handle) noexcept {
  FileHandle created(
      openat(file.folder, file.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666));
  if (!created.IsOpen()) return LastError();
  handle = std::move(created);
  return {};
}

bool StillNamed(const Place& file, int fd) noexcept {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && fstatat(file.folder, file.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool HasOtherNames(int fd) noexcept {
  struct stat status {};
  return fstat(fd, &status) == 0 && status.st_nlink > 1;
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

std::error_code ClaimSpace(int fd, std::uint64_t bytes) noexcept {
  const auto size = static_cast<off_t>(bytes);
  int claimed;
  do {
    claimed = size == 0 ? 0 : fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
  } while (claimed != 0 && errno == EINTR);
  if (claimed == 0) return {};
  const int cause = errno;
  struct stat status {};
  if (cause == EOPNOTSUPP && fstat(fd, &status) == 0 && size <= status.st_size) return {};
  if (cause == EOPNOTSUPP) return OpenRefusal::SpaceNotClaimed;
  return {cause, std::generic_category()};
}

std::error_code WriteInPlace(int from, int to, bool& started) noexcept {
  started = false;
  struct stat status {};
  if (fstat(from, &status) != 0) return LastError();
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

bool CopiesOnWrite(int fd) noexcept {
  struct statfs system {};
  if (fstatfs(fd, &system) != 0) return false;
  switch (static_cast<unsigned long>(system.f_type)) {
    case 0x9123683e: {  // btrfs
      int flags = 0;
      return ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || !(flags & FS_NOCOW_FL);
    }
    case 0x2fc12fc1:  // ZFS
    case 0xca451a4e:  // bcachefs
      return true;
    default: return false;
  }
}

std::error_code ShareContent(int from, int to, bool& started) noexcept {
  started = false;
  struct stat status {};
  if (fstat(from, &status) != 0) return LastError();
  // Only whole blocks may be shared into the middle of a longer file: the new
  // file, which is the run's own, is padded to its last block and cut again.
  const off_t block = status.st_blksize > 0 ? status.st_blksize : 4096;
  const off_t padded = (status.st_size + block - 1) / block * block;
  if (padded != status.st_size && ftruncate(from, padded) != 0) return LastError();
  if (ioctl(to, FICLONE, from) != 0) {
    if (errno == ENOSPC || errno == EDQUOT) return LastError();
    return OpenRefusal::SpaceNotShared;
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
