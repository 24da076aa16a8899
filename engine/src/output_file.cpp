#include <cstdio>
#include <random>
#include <utility>

#include "file_system.h"
#include "kestrova/opened_file.h"
#include "temporary_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// The file that the new data file replaces. A symbolic link is followed: the link
// stays and the file it points to gets the new content, as writing through the
// link would have done.
fs::path ReplacedFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  if (fs::path resolved = fs::canonical(path, error); !error) return resolved;
  // A dangling link: the file it names.
  const fs::path target = fs::read_symlink(path, error);
  if (error) return path;
  return target.is_absolute() ? target : path.parent_path() / target;
}

// Creates a file under an unused name beside `destination`: hidden, and short
// enough for any file system's name limit.
std::error_code CreateTemporaryBeside(const fs::path& destination, fs::path& temporary, int& fd) {
  std::mt19937_64 random(std::random_device{}());
  const auto name = destination.filename().native();
  fs::path stem = fs::path(".").concat(name.substr(0, 200)).concat(".kestrova-");
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06llx", static_cast<unsigned long long>(random() & 0xffffff));
    temporary = destination.parent_path() / fs::path(stem).concat(suffix);
    const std::error_code error = CreateNewFile(temporary, fd);
    if (error != std::errc::file_exists) return error;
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
  if (!m_temporary.empty()) RemoveFile(m_temporary);
  ForgetTemporaryFile(std::exchange(m_cleanupSlot, -1));
  m_temporary.clear();
}

std::error_code OutputFile::Finish() noexcept {
  if (m_temporary.empty()) return m_file.Close();
  // On the disk before it takes the data file's name, so a crash cannot leave an
  // empty file in its place.
  std::error_code error = SyncFile(m_file.Fd());
  if (!error) error = m_file.Close();
  // The old file is let go only now: until here no other program could take it.
  m_replaced.Close();
  if (!error) error = MoveIntoPlace(m_temporary, m_destination);
  if (error) {
    Discard();
    return error;
  }
  ForgetTemporaryFile(std::exchange(m_cleanupSlot, -1));
  m_temporary.clear();
  return {};
}

std::error_code OpenOutput(const fs::path& path, const OpenedFile& input, OutputFile& output) {
  OutputFile result;
  // An existing data file must be writable, not the input, and not in use; it is
  // held until it is replaced.
  int existing = -1;
  if (const auto error = OpenExistingForWriting(path, input.Fd(), existing)) {
    if (error != std::errc::no_such_file_or_directory) return error;
  } else {
    OpenedFile file(existing, path, true);
    if (!IsRegularFile(existing)) {  // a device or a pipe is written directly
      output = OutputFile(std::move(file));
      return {};
    }
    result.m_replaced = std::move(file);
  }
  result.m_destination = ReplacedFile(path);
  int temporaryFd = -1;
  if (auto error = CreateTemporaryBeside(result.m_destination, result.m_temporary, temporaryFd)) return error;
  result.m_file = OpenedFile(temporaryFd, path, true);
  result.m_cleanupSlot = NoteTemporaryFile(result.m_temporary);
  if (result.m_replaced.Fd() >= 0) KeepOwnerAndMode(result.m_replaced.Fd(), temporaryFd);
  output = std::move(result);
  return {};
}

}  // namespace kestrova
