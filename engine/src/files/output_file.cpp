#include "output_file.h"

#include <utility>

#include "file_system.h"
#include "files_to_clean_up.h"
#include "kestrova/file_names.h"
#include "name_case.h"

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
  for (int hop = 0; hop < kLinkHops && fs::is_symlink(fs::symlink_status(file, error)); ++hop) {
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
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
    // Cut where a character starts: a file system that checks its names' encoding
    // refuses half a character (UTF-8 continuation bytes, or the low half of a UTF-16 surrogate pair).
    const auto continues = [](Native::value_type c) {
      const auto unit = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Native::value_type>>(c));
      return sizeof c == 1 ? (unit & 0xc0) == 0x80 : unit >= 0xdc00 && unit <= 0xdfff;
    };
    std::size_t cut = 180;
    while (cut > 0 && continues(name[cut])) --cut;
    name.resize(cut);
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
         error == OpenRefusal::DeviceInTheWay || error == OpenRefusal::ForeignLockInTheWay ||
         error == OpenRefusal::ForeignFileInTheWay;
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

OutputFile::NameLock::NameLock(NameLock&& other) noexcept
    : m_taken(std::exchange(other.m_taken, false)),
      m_file(std::move(other.m_file)),
      m_handle(std::move(other.m_handle)),
      m_cleanUpSlot(std::exchange(other.m_cleanUpSlot, -1)) {}

OutputFile::NameLock& OutputFile::NameLock::operator=(NameLock&& other) noexcept {
  if (this != &other) {
    Release();
    m_taken = std::exchange(other.m_taken, false);
    m_file = std::move(other.m_file);
    m_handle = std::move(other.m_handle);
    m_cleanUpSlot = std::exchange(other.m_cleanUpSlot, -1);
  }
  return *this;
}

std::error_code OutputFile::NameLock::TakeName(Place lockFile) noexcept {
  const HeldSignals held;  // the lock file and its note come together
  if (const std::error_code error = LockName(lockFile, m_handle)) return error;
  m_taken = true;
  m_file = std::move(lockFile);
  m_cleanUpSlot = NoteFileToCleanUp(m_file.folder, NameToRemove(m_file));
  return {};
}

void OutputFile::NameLock::Release() noexcept {
  const HeldSignals held;
  if (std::exchange(m_taken, false)) UnlockName(m_file, std::move(m_handle));
  ForgetFileToCleanUp(std::exchange(m_cleanUpSlot, -1));
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : m_mode(std::exchange(other.m_mode, Mode::Closed)),
      m_file(std::move(other.m_file)),
      m_temporary(std::move(other.m_temporary)),
      m_named(std::exchange(other.m_named, false)),
      m_cleanUpSlot(std::exchange(other.m_cleanUpSlot, -1)),
      m_replaced(std::move(other.m_replaced)),
      m_destination(std::move(other.m_destination)),
      m_folder(std::move(other.m_folder)),
      m_appendOnly(other.m_appendOnly),
      m_lock(std::move(other.m_lock)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Abandon();
    m_mode = std::exchange(other.m_mode, Mode::Closed);
    m_file = std::move(other.m_file);
    m_temporary = std::move(other.m_temporary);
    m_named = std::exchange(other.m_named, false);
    m_cleanUpSlot = std::exchange(other.m_cleanUpSlot, -1);
    m_replaced = std::move(other.m_replaced);
    m_destination = std::move(other.m_destination);
    m_folder = std::move(other.m_folder);
    m_appendOnly = other.m_appendOnly;
    m_lock = std::move(other.m_lock);
  }
  return *this;
}

void OutputFile::Abandon() noexcept {
  m_file.Close();
  m_replaced.Close();
  {
    const HeldSignals held;
    if (m_named) RemoveName(m_temporary);
    m_named = false;
    ForgetFileToCleanUp(std::exchange(m_cleanUpSlot, -1));
  }
  m_lock.Release();
  m_folder.Close();
  m_mode = Mode::Closed;
}

// Gives the new file the data file's name in one step.
std::error_code OutputFile::Rename(bool& created) noexcept {
  if (!m_named) {
    // A new data file takes its name at once: no other name ever holds it.
    if (m_replaced.Fd() < 0) {
      const std::error_code error = LinkAs(m_file.Fd(), m_destination);
      if (!error) {
        SyncFolder(m_folder.Get());
        m_file.Close();  // synced already; the file is in place whatever close says
        return {};
      }
      if (error != std::errc::file_exists && m_appendOnly) return CopyIntoNewFile(created);
      if (error != std::errc::file_exists) return error;
    }
    // A name once given stays in a folder that keeps every name.
    if (m_appendOnly) return std::make_error_code(std::errc::file_exists);
    if (const std::error_code error = LinkAs(m_file.Fd(), m_temporary)) return error;
    m_named = true;
  }
  // The old file and the name stay locked until the new file has the name.
  FileHandle replaced = m_replaced.TakeHandle();
  const std::error_code error = MoveIntoPlace(m_file.TakeHandle(), m_temporary, m_destination, replaced);
  m_replaced.Adopt(std::move(replaced));
  if (!error) m_named = false;
  return error;
}

// Where an unnamed file cannot be linked (no /proc for an ordinary user) and a
// named one could not be removed again: the data file is created and the new
// content copied into it. `created` tells whether the data file exists when it
// fails: it cannot be removed again there.
std::error_code OutputFile::CopyIntoNewFile(bool& created) noexcept {
  const HeldSignals held;  // no half-copied data file
  FileHandle file;
  if (const std::error_code error = CreateNew(m_destination, file)) return error;
  created = true;
  SyncFolder(m_folder.Get());
  FileState content;
  StateOf(m_file.Fd(), content);
  // A file system that cannot set space aside has no old content to keep here.
  if (const std::error_code error = ClaimSpace(file.Get(), content.size);
      error && error != OpenRefusal::SpaceNotClaimed) {
    return error;
  }
  bool started = false;
  return WriteInPlace(m_file.Fd(), file.Get(), started);
}

std::error_code OutputFile::Commit(bool& replaced) noexcept {
  replaced = false;
  std::error_code error;
  switch (m_mode) {
    case Mode::Closed: break;
    case Mode::Stream:
      replaced = true;  // a stream has its data as it was written
      error = m_file.Close();
      break;
    case Mode::Rename:
    case Mode::WriteOver:
      // On the disk before it takes the data file's place, so a crash cannot leave
      // an empty file there.
      error = SyncFile(m_file.Fd());
      if (error) break;
      if (m_mode == Mode::Rename) {
        bool created = false;
        error = Rename(created);
        replaced = !error || created;
      } else {
        // No signal may end the process half way through the old file, and the
        // file written over must still be the data file.
        const HeldSignals held;
        FileState content;
        if (!StillNamed(m_destination, m_replaced.Fd())) {
          error = OpenRefusal::FileMoved;
        } else if (!StateOf(m_file.Fd(), content)) {
          error = std::make_error_code(std::errc::io_error);
        } else if (CopiesOnWrite(m_replaced.Fd())) {
          error = ShareContent(m_file.Fd(), m_replaced.Fd(), replaced);
        } else if (!(error = ClaimSpace(m_replaced.Fd(), content.size))) {
          error = WriteInPlace(m_file.Fd(), m_replaced.Fd(), replaced);
        }
      }
      break;
  }
  Abandon();  // what is left: the locks, the folder, a temporary name after a failure
  return error;
}

bool OutputFile::IsNamedBy(const fs::path& path) const noexcept {
  try {
    if (m_mode == Mode::Stream) return OwnStreamNamed(path) == m_file.Fd() || IsFileAt(path, m_file.Fd());
    if (m_mode == Mode::Closed) return false;
    if (m_replaced.Fd() >= 0 && IsFileAt(path, m_replaced.Fd())) return true;
    return SpellOneFile(FullPath(ReplacedFile(path)), FullPath(m_destination.full));
  } catch (const std::exception&) {
    return true;  // out of memory: the safe side
  }
}

std::error_code OutputFile::Open(const fs::path& path, const OpenedFile& input, OutputFile& output, fs::path* at) {
  // Before anything is opened for writing, whatever the path leads to.
  if (const std::error_code error = CheckLinksToFollow(path)) return error;
  // This process's own stream under a name is the stream itself.
  if (const int stream = OwnStreamNamed(path); stream >= 0) {
    if (!IsOpenStream(stream)) return std::make_error_code(std::errc::bad_file_descriptor);
    if (input.Fd() >= 0 && IsSameRegularFile(input.Fd(), stream)) return OpenRefusal::SameAsInput;
    output = OutputFile(OpenedFile(stream, path, false));
    return {};
  }
  // A device or a pipe is written directly.
  if (IsSpecialFile(path)) {
    OpenedFile special(path);
    FileHandle file;
    if (auto error = OpenSpecialForWriting(path, input.Fd(), file)) return error;
    special.Adopt(std::move(file));
    output = OutputFile(std::move(special));
    return {};
  }
  const fs::path destination = ReplacedFile(path);
  OutputFile result;
  result.m_file = OpenedFile(path);
  result.m_replaced = OpenedFile(path);
  const fs::path folderPath = destination.parent_path();
  std::error_code error;
  if ((error = OpenFolder(folderPath, result.m_folder))) return error;
  const int folder = result.m_folder.Get();
  result.m_destination = PlaceIn(folder, folderPath, destination.filename());
  result.m_temporary = PlaceIn(folder, folderPath, Beside(destination, "new"));
  const Place lockFile = PlaceIn(folder, folderPath, Beside(destination, "lock"));
  // A folder that keeps every name (append-only) would keep a lock file and a
  // named new file too: there the data file's own lock is the run's, and the new
  // content is written over it (or into a new data file) from an unnamed file.
  // Elsewhere one run per data file: the name's lock comes first, so that another
  // run is told apart from another program holding the file.
  result.m_appendOnly = IsAppendOnlyFolder(folder);
  if (!result.m_appendOnly && (error = result.m_lock.TakeName(lockFile))) {
    if (error == OpenRefusal::InUseByConversion) return error;
    if (IsInTheWay(error)) {
      if (at) *at = lockFile.full;
      return error;
    }
    // The data file's own refusal (the input) says more than the lock file's.
    FileHandle existing;
    if (auto own = OpenExistingForWriting(result.m_destination, input.Fd(), existing);
        own && own != std::errc::no_such_file_or_directory) {
      return own;
    }
    return FolderError(error);
  }
  // An existing data file must be writable, not the input, not held by another
  // program, and replaceable; it is held until it is replaced.
  FileHandle existing;
  if ((error = OpenExistingForWriting(result.m_destination, input.Fd(), existing))) {
    if (error != std::errc::no_such_file_or_directory) return error;
  } else {
    result.m_replaced.Adopt(std::move(existing));
    // A stick or card that folds case gives one file a number per spelling of its
    // name and of each folder on its path.
    if (IsRegularFile(input.Fd()) && SpellOneFile(FullPath(input.Path()), FullPath(destination))) {
      return OpenRefusal::SameAsInput;
    }
    if ((error = CheckReplaceable(result.m_destination, result.m_replaced.Fd()))) return error;
  }
  // Noted before it exists: the name is this run's while it holds the lock.
  if (!result.m_appendOnly) result.m_cleanUpSlot = NoteFileToCleanUp(folder, NameToRemove(result.m_temporary));
  FileHandle file;
  if ((error =
           CreateTemporary(result.m_temporary, result.m_replaced.Fd(), result.m_appendOnly, file, result.m_named))) {
    if (IsInTheWay(error)) {
      if (at) *at = result.m_temporary.full;
      return error;
    }
    return FolderError(error);
  }
  result.m_file.Adopt(std::move(file));
  const bool replacing = result.m_replaced.Fd() >= 0;
  result.m_mode = replacing && (result.m_appendOnly || !KeepOwnerAndMode(result.m_replaced.Fd(), result.m_file.Fd()))
                      ? Mode::WriteOver
                      : Mode::Rename;
  // Writing over the file in place writes its other names too, which keep the old
  // content where a rename replaces it.
  if (result.m_mode == Mode::WriteOver && HasOtherNames(result.m_replaced.Fd())) return OpenRefusal::HasOtherNames;
  output = std::move(result);
  return {};
}

}  // namespace kestrova
