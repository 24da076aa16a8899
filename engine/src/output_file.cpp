#include "output_file.h"

#include <utility>

#include "file_system.h"
#include "temporary_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using Native = fs::path::string_type;

// The file that the new data file replaces. Symbolic links are followed to the
// last one: the links stay and the file the chain ends at gets the new content,
// as writing through the links would have done, also when it does not exist yet.
// Another user's link in a shared sticky folder is not followed.
fs::path ReplacedFile(const fs::path& path, std::error_code& refusal) {
  std::error_code error;
  fs::path file = path;
  for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(file, error)); ++hop) {
    const fs::path folder = file.parent_path();
    if ((refusal = CheckLinkToFollow(file, folder.empty() ? fs::path(".") : folder))) return file;
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : folder / target;
  }
  return file;
}

// ".NAME.kestrova-KIND" beside `destination`: hidden, one name per data file, so
// that only the run holding the name's lock uses it. A long name is shortened and
// told apart by a hash of the whole, within any file system's name limit.
Native Beside(const fs::path& destination, const char* kind) {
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
  return hidden;
}

// A failure to create a file beside the data file is the folder's.
std::error_code FolderError(std::error_code error) {
  if (error == std::errc::permission_denied || error == std::errc::read_only_file_system ||
      error == std::errc::operation_not_permitted) {
    return OpenRefusal::FolderNotWritable;
  }
  return error;
}

bool IsInTheWay(std::error_code error) {
  return error == OpenRefusal::FifoInTheWay || error == OpenRefusal::FolderInTheWay ||
         error == OpenRefusal::LinkInTheWay || error == OpenRefusal::SocketInTheWay ||
         error == OpenRefusal::DeviceInTheWay || error == OpenRefusal::ForeignLockInTheWay;
}

// Signals wait while a file of the run and its note in the clean-up change together.
class HeldSignals {
public:
  HeldSignals() noexcept { HoldSignals(); }
  ~HeldSignals() { ReleaseSignals(); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
};

}  // namespace

void OutputFile::MoveFrom(OutputFile& other) noexcept {
  m_file = std::move(other.m_file);
  m_replaced = std::move(other.m_replaced);
  m_folder = std::exchange(other.m_folder, -1);
  m_destination = std::move(other.m_destination);
  m_temporary = std::move(other.m_temporary);
  m_lock = std::move(other.m_lock);
  m_named = std::exchange(other.m_named, false);
  m_inPlace = std::exchange(other.m_inPlace, false);
  m_lockFd = std::exchange(other.m_lockFd, -1);
  m_folderLocked = std::exchange(other.m_folderLocked, false);
  m_nameLocked = std::exchange(other.m_nameLocked, false);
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
  m_replaced.Close();
  {
    const HeldSignals held;
    if (m_named) RemoveName(m_temporary);
    m_named = false;
    ForgetTemporaryFile(std::exchange(m_temporarySlot, -1));
    if (m_folderLocked) {
      CloseFile(std::exchange(m_lockFd, -1));
    } else if (m_nameLocked) {
      UnlockName(m_lock, std::exchange(m_lockFd, -1));
    }
    m_folderLocked = m_nameLocked = false;
    ForgetTemporaryFile(std::exchange(m_lockSlot, -1));
  }
  if (m_folder >= 0) CloseFile(std::exchange(m_folder, -1));
}

// Gives the new file the data file's name in one step.
std::error_code OutputFile::Rename() noexcept {
  std::error_code error;
  if (!m_named) {
    // A new data file takes its name at once: no other name ever holds it.
    if (m_replaced.Fd() < 0) {
      error = LinkAs(m_file.Fd(), m_destination);
      if (!error) {
        SyncFolder(m_folder);
        m_file.Close();  // synced already; the file is in place whatever close says
        return {};
      }
      if (error != std::errc::file_exists) return error;
    }
    if ((error = LinkAs(m_file.Fd(), m_temporary))) return error;
    m_named = true;
  }
  // The old file and the name stay locked until the new file has the name.
  int file = m_file.Fd();
  int replaced = m_replaced.Fd();
  error = MoveIntoPlace(file, m_temporary, m_destination, replaced);
  if (file < 0) m_file.Release();
  if (replaced < 0) m_replaced.Release();
  if (!error) m_named = false;
  return error;
}

std::error_code OutputFile::Finish(bool& replaced) noexcept {
  replaced = false;
  if (m_folder < 0) {
    replaced = true;  // a stream has its data as it was written
    return m_file.Close();
  }
  // On the disk before it takes the data file's place, so a crash cannot leave an
  // empty file there.
  std::error_code error = SyncFile(m_file.Fd());
  if (!error && m_inPlace) {
    // No signal may end the process half way through the old file.
    const HeldSignals held;
    error = WriteInPlace(m_file.Fd(), m_replaced.Fd(), replaced);
  } else if (!error) {
    error = Rename();
    replaced = !error;
  }
  Discard();
  return error;
}

std::error_code OpenOutput(const fs::path& path, const OpenedFile& input, OutputFile& output, fs::path* at) {
  // This process's own stream under a name is the stream itself.
  if (const int stream = OwnStreamNamed(path); stream >= 0) {
    if (input.Fd() >= 0 && IsSameRegularFile(input.Fd(), stream)) return OpenRefusal::SameAsInput;
    output = OutputFile(OpenedFile(stream, path, false));
    return {};
  }
  // A device or a pipe is written directly.
  if (IsSpecialFile(path)) {
    OutputFile special{OpenedFile(path)};
    int fd = -1;
    if (auto error = OpenSpecialForWriting(path, input.Fd(), fd)) return error;
    special.m_file.Adopt(fd);
    output = std::move(special);
    return {};
  }
  std::error_code error;
  const fs::path destination = ReplacedFile(path, error);
  if (error) return error;
  OutputFile result;
  result.m_file = OpenedFile(path);
  result.m_replaced = OpenedFile(path);
  const fs::path folderPath = destination.parent_path();
  if ((error = OpenFolder(folderPath, result.m_folder))) return error;
  const int folder = result.m_folder;
  result.m_destination = PlaceIn(folder, folderPath, destination.filename());
  result.m_lock = PlaceIn(folder, folderPath, Beside(destination, "lock"));
  result.m_temporary = PlaceIn(folder, folderPath, Beside(destination, "new"));
  // A folder that keeps every name (append-only) would keep the lock file too:
  // the folder itself is locked there.
  const bool appendOnly = IsAppendOnlyFolder(folder);
  // One run per data file: the name's lock comes first, so that another run is
  // told apart from another program holding the file.
  if (appendOnly) {
    error = LockFolder(folder, result.m_lockFd);
    result.m_folderLocked = !error;
  } else {
    const HeldSignals held;
    error = LockName(result.m_lock, result.m_lockFd);
    result.m_nameLocked = !error;
    if (!error) result.m_lockSlot = NoteTemporaryFile(folder, NameToRemove(result.m_lock));
  }
  if (error) {
    if (error == OpenRefusal::InUseByConversion) return error;
    if (IsInTheWay(error)) {
      if (at) *at = result.m_lock.full;
      return error;
    }
    // The data file's own refusal (the input) says more than the lock file's.
    int fd = -1;
    if (auto own = OpenExistingForWriting(result.m_destination, input.Fd(), fd);
        own && own != std::errc::no_such_file_or_directory) {
      return own;
    }
    if (fd >= 0) CloseFile(fd);
    return FolderError(error);
  }
  // An existing data file must be writable, not the input, not held by another
  // program, and replaceable; it is held until it is replaced.
  int existing = -1;
  if ((error = OpenExistingForWriting(result.m_destination, input.Fd(), existing))) {
    if (error != std::errc::no_such_file_or_directory) return error;
  } else {
    result.m_replaced.Adopt(existing);
    if ((error = CheckReplaceable(result.m_destination, existing))) return error;
  }
  // Noted before it exists: the name is this run's while it holds the lock.
  result.m_temporarySlot = NoteTemporaryFile(folder, NameToRemove(result.m_temporary));
  int temporaryFd = -1;
  if ((error = CreateTemporary(result.m_temporary, existing, temporaryFd, result.m_named))) {
    if (IsInTheWay(error)) {
      if (at) *at = result.m_temporary.full;
      return error;
    }
    return FolderError(error);
  }
  result.m_file.Adopt(temporaryFd);
  // A named file could not be removed from an append-only folder again.
  if (appendOnly && result.m_named) return OpenRefusal::FolderNotWritable;
  if (existing >= 0) result.m_inPlace = !KeepOwnerAndMode(existing, temporaryFd) || appendOnly;
  output = std::move(result);
  return {};
}

}  // namespace kestrova
