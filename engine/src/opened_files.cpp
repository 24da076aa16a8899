/*
 * Opens and locks a run's input, owns its descriptor and turns refusals into std::error_code
 * values. OpenInput keeps the new descriptor in a local OpenedFile until the checks and the lock
 * have passed, so each early return closes it and leaves the caller's object alone. The flock lock
 * belongs to the open file and ends when that is closed.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "file_checks.h"
#include "kestrova/opened_file.h"

namespace kestrova {
namespace {

class OpenRefusalCategory : public std::error_category {
public:
  const char* name() const noexcept override { return "kestrova-open"; }
  std::string message(int value) const override {
    switch (static_cast<OpenRefusal>(value)) {
      case OpenRefusal::SameAsInput:
        return "is the same file as the input";
      case OpenRefusal::InUse:
        return "is in use by another conversion";
    }
    return "refused";
  }
};

}  // namespace

std::error_code LastError() noexcept { return {errno, std::generic_category()}; }

// Device and inode decide, so hard links and different paths to one file match. Only regular files
// count, since a terminal can be input and output at once. A failed fstat gives false.
bool IsSameRegularFile(int first, int second) noexcept {
  struct stat a {}, b {};
  return fstat(first, &a) == 0 && fstat(second, &b) == 0 && S_ISREG(a.st_mode) && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

std::error_code LockExclusive(int fd) noexcept {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
  if (errno == EWOULDBLOCK) return OpenRefusal::InUse;
  // Other failures, such as a file system without lock support, do not refuse the file.
  return {};
}

std::error_code make_error_code(OpenRefusal refusal) {
  // Error categories compare by address, so every code must refer to this one object.
  static const OpenRefusalCategory category;
  return {static_cast<int>(refusal), category};
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)), m_owned(other.m_owned) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = std::exchange(other.m_fd, -1);
    m_path = std::move(other.m_path);
    m_owned = other.m_owned;
  }
  return *this;
}

OpenedFile::~OpenedFile() { Close(); }

std::error_code OpenedFile::Close() noexcept {
  // Cleared first, so that a second Close or the destructor finds nothing to close.
  const int fd = std::exchange(m_fd, -1);
  if (fd < 0 || !m_owned) return {};
  // Linux releases the descriptor even when close() reports an error: never retry.
  if (close(fd) != 0 && errno != EINTR) return LastError();
  return {};
}

std::error_code OpenInput(const std::filesystem::path& path, OpenedFile& input) {
  // With O_CLOEXEC a program started by this process cannot inherit the descriptor and keep the
  // lock alive.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return LastError();
  OpenedFile file(fd, path, true);
  struct stat status {};
  if (fstat(fd, &status) != 0) return LastError();
  if (S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (auto error = LockExclusive(fd)) return error;
  input = std::move(file);
  return {};
}

std::error_code CheckNotInput(const OpenedFile& input, const OpenedFile& output) {
  if (IsSameRegularFile(input.Fd(), output.Fd())) return OpenRefusal::SameAsInput;
  return {};
}

}  // namespace kestrova
