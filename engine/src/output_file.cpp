#include <utility>

#include "file_system.h"
#include "output_file.h"
#include "temporary_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using Native = fs::path::string_type;

// The file that the new data file replaces. Symbolic links are followed to the
// last one: the links stay and the file the chain ends at gets the new content,
// as writing through the links would have done, also when it does not exist yet.
fs::path ReplacedFile(const fs::path& path) {
  std::error_code error;
  fs::path file = path;
  for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(file, error)); ++hop) {
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

// ".NAME.kestrova-KIND" beside `destination`: hidden, one name per data file, so
// that only the run holding the name's lock uses it. A long name is shortened and
// told apart by a hash of the whole, within any file system's name limit.
fs::path Beside(const fs::path& destination, const char* kind) {
  Native name = destination.filename().native();
  if (name.size() > 200) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const auto c : name) hash = (hash ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
    static constexpr char kDigits[] = "0123456789abcdef";
    name.resize(180);
    name += '~';
    for (int shift = 60; shift >= 0; shift -= 4) name += static_cast<Native::value_type>(kDigits[(hash >> shift) & 15]);
  }
  Native hidden(1, '.');
  hidden += name;
  for (const char* c = ".kestrova-"; *c; ++c) hidden += static_cast<Native::value_type>(*c);
  for (const char* c = kind; *c; ++c) hidden += static_cast<Native::value_type>(*c);
  return destination.parent_path() / hidden;
}

// A failure to create a file beside the data file is the folder's.
std::error_code FolderError(std::error_code error) {
  if (error == std::errc::permission_denied || error == std::errc::read_only_file_system ||
      error == std::errc::operation_not_permitted) {
    return OpenRefusal::FolderNotWritable;
  }
  return error;
}

}  // namespace

void OutputFile::MoveFrom(OutputFile& other) noexcept {
  m_file = std::move(other.m_file);
  m_replaced = std::move(other.m_replaced);
  m_destination = std::exchange(other.m_destination, {});
  m_temporary = std::exchange(other.m_temporary, {});
  m_named = std::exchange(other.m_named, false);
  m_lock = std::exchange(other.m_lock, {});
  m_lockFd = std::exchange(other.m_lockFd, -1);
  m_temporarySlot = std::exchange(other.m_temporarySlot, -1);
  m_lockSlot = std::exchange(other.m_lockSlot, -1);
}

OutputFile::OutputFile(OutputFile&& other) noexcept { MoveFrom(other); }

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    MoveFrom(other);
  }
  return *this;
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() noexcept {
  m_file.Close();
  if (m_named) RemoveFile(m_temporary);
  m_named = false;
  m_replaced.Close();
  if (m_lockFd >= 0) UnlockName(m_lock, std::exchange(m_lockFd, -1));
  ForgetTemporaryFile(std::exchange(m_temporarySlot, -1));
  ForgetTemporaryFile(std::exchange(m_lockSlot, -1));
  m_temporary.clear();
}

std::error_code OutputFile::Finish() noexcept {
  if (m_temporary.empty()) return m_file.Close();
  // On the disk before it takes the data file's name, so a crash cannot leave an
  // empty file in its place.
  std::error_code error = SyncFile(m_file.Fd());
  if (!error && !m_named) {
    error = LinkTemporary(m_file.Fd(), m_temporary);
    m_named = !error;
  }
  if (!error) error = m_file.Close();
  if (!error) {
    // The old file and the name stay locked until the new file has the name.
    int replaced = m_replaced.Fd();
    error = MoveIntoPlace(m_temporary, m_destination, replaced);
    if (replaced < 0) m_replaced.Release();
  }
  if (!error) m_named = false;
  Discard();
  return error;
}

std::error_code OpenOutput(const fs::path& path, const OpenedFile& input, OutputFile& output) {
  // A device or a pipe is written directly.
  if (IsSpecialFile(path)) {
    int fd = -1;
    if (auto error = OpenExistingForWriting(path, input.Fd(), fd)) return error;
    output = OutputFile(OpenedFile(fd, path, true));
    return {};
  }
  OutputFile result;
  result.m_destination = ReplacedFile(path);
  result.m_lock = Beside(result.m_destination, "lock");
  result.m_temporary = Beside(result.m_destination, "new");
  // One run per data file: the name's lock comes first, so that another run is
  // told apart from another program holding the file.
  if (auto error = LockName(result.m_lock, result.m_lockFd)) {
    if (error == OpenRefusal::InUseByConversion) return error;
    // The data file's own refusal (the input, a folder that cannot be entered, a
    // missing folder) says more than the lock file's.
    int fd = -1;
    if (auto own = OpenExistingForWriting(path, input.Fd(), fd); own && own != std::errc::no_such_file_or_directory) {
      return own;
    }
    if (fd >= 0) CloseFile(fd);
    return FolderError(error);
  }
  result.m_lockSlot = NoteTemporaryFile(result.m_lock);
  // An existing data file must be writable, not the input, not held by another
  // program, and replaceable by a rename; it is held until it is replaced.
  int existing = -1;
  if (const auto error = OpenExistingForWriting(result.m_destination, input.Fd(), existing)) {
    if (error != std::errc::no_such_file_or_directory) return error;
  } else {
    result.m_replaced = OpenedFile(existing, path, true);
    if (auto error = CheckReplaceable(result.m_destination, existing)) return error;
  }
  result.m_temporarySlot = NoteTemporaryFile(result.m_temporary);
  int temporaryFd = -1;
  if (auto error = CreateTemporary(result.m_temporary, existing, temporaryFd, result.m_named)) {
    return FolderError(error);
  }
  result.m_file = OpenedFile(temporaryFd, path, true);
  if (existing >= 0) KeepOwnerAndMode(existing, temporaryFd);
  output = std::move(result);
  return {};
}

}  // namespace kestrova
