#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <utility>

#include "file_checks.h"
#include "kestrova/opened_file.h"
#include "temporary_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// The file that the new data file replaces. A symbolic link is followed: the link
// stays and the file it points to gets the new content, as writing through the
// link would have done.
fs::path Destination(const fs::path& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  std::error_code error;
  if (fs::path resolved = fs::canonical(path, error); !error) return resolved;
  // A dangling link: the file it names.
  const fs::path target = fs::read_symlink(path, error);
  if (error) return path;
  return target.is_absolute() ? target : path.parent_path() / target;
}

// Creates a file under an unused name beside `destination`, with the permission
// bits of any new file (0666 less the umask).
std::error_code CreateTemporary(const fs::path& destination, fs::path& temporary, int& fd) {
  std::mt19937_64 random(std::chrono::steady_clock::now().time_since_epoch().count() ^ getpid());
  // Hidden, and short enough for any file system's name limit.
  std::string stem = ".";
  stem += destination.filename().string().substr(0, 200);
  stem += ".kestrova-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06llx", static_cast<unsigned long long>(random() & 0xffffff));
    temporary = destination.parent_path() / (stem + suffix);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return {};
    if (errno != EEXIST) return LastError();
  }
  return std::make_error_code(std::errc::file_exists);
}

}  // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept
    : m_file(std::move(other.m_file)),
      m_replaced(std::move(other.m_replaced)),
      m_temporary(std::exchange(other.m_temporary, {})),
      m_destination(std::exchange(other.m_destination, {})),
      m_cleanupSlot(std::exchange(other.m_cleanupSlot, -1)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    m_file = std::move(other.m_file);
    m_replaced = std::move(other.m_replaced);
    m_temporary = std::exchange(other.m_temporary, {});
    m_destination = std::exchange(other.m_destination, {});
    m_cleanupSlot = std::exchange(other.m_cleanupSlot, -1);
  }
  return *this;
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() noexcept {
  m_file.Close();
  if (!m_temporary.empty()) unlink(m_temporary.c_str());
  ForgetTemporaryFile(std::exchange(m_cleanupSlot, -1));
  m_temporary.clear();
}

std::error_code OutputFile::Finish() noexcept {
  if (m_temporary.empty()) return m_file.Close();
  std::error_code error;
  // On the disk before it takes the data file's name, so a crash cannot leave an
  // empty file in its place.
  if (fsync(m_file.Fd()) != 0 && errno != EINVAL) error = LastError();
  if (!error) error = m_file.Close();
  if (!error && rename(m_temporary.c_str(), m_destination.c_str()) != 0) error = LastError();
  if (error) {
    Discard();
    return error;
  }
  ForgetTemporaryFile(std::exchange(m_cleanupSlot, -1));
  m_temporary.clear();
  m_replaced.Close();
  return {};
}

std::error_code OpenOutput(const fs::path& path, const OpenedFile& input, OutputFile& output) {
  OutputFile result;
  // An existing data file must be writable, not the input, and not in use; it is
  // kept open and locked until it is replaced.
  struct stat existing {};
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 && errno != ENOENT) return LastError();
  if (fd >= 0) {
    OpenedFile file(fd, path, true);
    if (auto error = CheckNotInput(input, file)) return error;
    if (auto error = LockExclusive(fd)) return error;
    if (fstat(fd, &existing) != 0) return LastError();
    if (!S_ISREG(existing.st_mode)) {  // a device or a pipe is written directly
      output = OutputFile(std::move(file));
      return {};
    }
    result.m_replaced = std::move(file);
  }
  result.m_destination = Destination(path);
  int temporaryFd = -1;
  if (auto error = CreateTemporary(result.m_destination, result.m_temporary, temporaryFd)) return error;
  result.m_file = OpenedFile(temporaryFd, path, true);
  result.m_cleanupSlot = NoteTemporaryFile(result.m_temporary.c_str());
  if (result.m_replaced.Fd() >= 0) {
    // The replacement keeps the owner and permission bits where the system allows.
    if (fchown(temporaryFd, existing.st_uid, existing.st_gid) != 0) { /* another owner: keep ours */ }
    fchmod(temporaryFd, existing.st_mode & 07777);
  }
  output = std::move(result);
  return {};
}

}  // namespace kestrova
