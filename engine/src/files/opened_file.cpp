#include "opened_file.h"

#include <utility>

#include "file_system.h"
#include "kestrova/file_error.h"

namespace kestrova {

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_path(std::move(other.m_path)),
      m_owned(other.m_owned),
      m_noted(std::exchange(other.m_noted, false)),
      m_opened(other.m_opened) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = std::exchange(other.m_fd, -1);
    m_path = std::move(other.m_path);
    m_owned = other.m_owned;
    m_noted = std::exchange(other.m_noted, false);
    m_opened = other.m_opened;
  }
  return *this;
}

OpenedFile::~OpenedFile() { Close(); }

std::error_code OpenedFile::Close() noexcept {
  const int fd = std::exchange(m_fd, -1);
  if (fd < 0 || !m_owned) return {};
  return CloseFile(fd);
}

void OpenedFile::CheckUnchanged() const {
  if (!m_noted) return;
  // Another program may write a locked file all the same, or put another in its
  // place: what was read is then not the file as it is.
  FileState now, named;
  if (!StateOf(m_fd, now) || now != m_opened || !StateOf(m_path, named) || named != m_opened) {
    throw FileError(FileSide::Input, FileErrorCause::Generic, m_path, "changed during the conversion");
  }
}

std::error_code OpenInput(const std::filesystem::path& path, OpenedFile& input) {
  // A name of a stream that was closed when the process started leads to the null
  // device now: it is refused as the closed stream it names.
  if (const int stream = OwnStreamNamed(path); stream >= 0 && !IsOpenStream(stream)) {
    return std::make_error_code(std::errc::bad_file_descriptor);
  }
  OpenedFile opened(path);
  FileHandle file;
  if (auto error = OpenForReading(path, file)) return error;
  opened.Adopt(std::move(file));
  if (FileState state; StateOf(opened.Fd(), state)) opened.NoteState(state);
  input = std::move(opened);
  return {};
}

}  // namespace kestrova
