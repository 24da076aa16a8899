/*
 * Holds an input file's descriptor with its path and the state noted at opening, and gives the
 * refusals to open a file their texts. OpenInput fills an OpenedFile and hands it over by move;
 * CheckUnchanged later compares the noted state with the file as it is. Moves leave one object
 * responsible for the descriptor, and Close gives it up.
 */
#include <string>
#include <utility>

#include "file_system.h"
#include "kestrova/file_error.h"
#include "opened_file.h"

namespace kestrova {
namespace {

class OpenRefusalCategory : public std::error_category {
public:
  const char* name() const noexcept override { return "kestrova-open"; }
  std::string message(int value) const override {
    switch (static_cast<OpenRefusal>(value)) {
      case OpenRefusal::SameAsInput: return "is the same file as the input";
      case OpenRefusal::InUseByConversion: return "is in use by another conversion";
      case OpenRefusal::InUseByProgram: return "is in use by another program";
      case OpenRefusal::FolderNotWritable: return "its folder cannot be written to";
      case OpenRefusal::ProtectedFolder:
        return "belongs to another user in a folder where only the owner may replace a file";
      case OpenRefusal::MountPoint: return "is a mount point and cannot be replaced";
      case OpenRefusal::ForeignLink:
        return "is another user's symbolic link in a folder that everybody may write to: it is not followed";
      case OpenRefusal::IsSocket: return "is a socket, not a file";
      case OpenRefusal::FolderMoved: return "its folder was moved or renamed during the conversion";
      case OpenRefusal::FifoInTheWay: return "a FIFO is in the way";
      case OpenRefusal::FolderInTheWay: return "a folder is in the way";
      case OpenRefusal::LinkInTheWay: return "a symbolic link is in the way";
      case OpenRefusal::SocketInTheWay: return "a socket is in the way";
      case OpenRefusal::DeviceInTheWay: return "a device is in the way";
      case OpenRefusal::ForeignLockInTheWay: return "another user's lock file is in the way";
    }
    // An error_code carries a plain int, so a value matching no case still gets a text.
    return "refused";
  }
};

}  // namespace

std::error_code make_error_code(OpenRefusal refusal) {
  // Error categories compare by address, so a single static object must serve every code made
  // here.
  static const OpenRefusalCategory category;
  return {static_cast<int>(refusal), category};
}

// The source is left with -1 and nothing noted, so its destructor closes nothing and its
// CheckUnchanged returns at once.
OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_path(std::move(other.m_path)),
      m_owned(other.m_owned),
      m_noted(std::exchange(other.m_noted, false)),
      m_opened(other.m_opened) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  if (this != &other) {
    // Without this the descriptor held so far would leak; its closing error is dropped.
    Close();
    m_fd = std::exchange(other.m_fd, -1);
    m_path = std::move(other.m_path);
    m_owned = other.m_owned;
    m_noted = std::exchange(other.m_noted, false);
    m_opened = other.m_opened;
  }
  return *this;
}

// The error is lost here; a caller who needs it calls Close first.
OpenedFile::~OpenedFile() { Close(); }

std::error_code OpenedFile::Close() noexcept {
  // Cleared before closing, so a second call returns success and cannot close a reused descriptor
  // number. A descriptor not owned is let go but left open.
  const int fd = std::exchange(m_fd, -1);
  if (fd < 0 || !m_owned) return {};
  return CloseFile(fd);
}

void OpenedFile::CheckUnchanged() const {
  if (!m_noted) return;
  // Another program may write a locked file all the same, or put another in its
  // place: what was read is then not the file as it is.
  FileState now, named;
  // The descriptor shows writes to the file that was read, the path shows another file put in its
  // place. A state that cannot be had counts as changed. Call this before Close, which resets m_fd
  // but not m_noted.
  if (!StateOf(m_fd, now) || now != m_opened || !StateOf(m_path, named) || named != m_opened) {
    throw FileError(FileSide::Input, FileErrorCause::Generic, m_path, "changed during the conversion");
  }
}

std::error_code OpenInput(const std::filesystem::path& path, OpenedFile& input) {
  OpenedFile opened(path);
  int fd = -1;
  if (auto error = OpenForReading(path, fd)) return error;
  opened.Adopt(fd);
  // Failing to get the state does not fail the opening; CheckUnchanged then has nothing to compare
  // and passes.
  if (FileState state; StateOf(fd, state)) opened.NoteState(state);
  // Reached only on success, so a failed opening leaves the caller's object as it was.
  input = std::move(opened);
  return {};
}

}  // namespace kestrova
