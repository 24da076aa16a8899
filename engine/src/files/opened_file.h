// An open file of a run, and the opening of the GSI file: exclusively, its state
// noted to see it change.
#pragma once

#include <filesystem>
#include <system_error>

#include "file_state.h"
#include "file_system.h"

namespace kestrova {

// An open file descriptor with the path it is reported under. Move-only; closes
// the descriptor when it owns it.
class OpenedFile {
public:
  OpenedFile() = default;
  OpenedFile(int fd, std::filesystem::path path, bool owned) noexcept
      : m_fd(fd), m_path(std::move(path)), m_owned(owned) {}
  OpenedFile(OpenedFile&& other) noexcept;
  OpenedFile& operator=(OpenedFile&& other) noexcept;
  ~OpenedFile();

  // A file known by its name before it is opened: the name's memory is taken
  // first, so that nothing can fail between opening the file and owning it.
  explicit OpenedFile(std::filesystem::path path) : m_path(std::move(path)), m_owned(true) {}
  // Takes over a descriptor just opened.
  void Adopt(FileHandle handle) noexcept {
    Close();
    m_fd = handle.Release();
  }
  // Gives an owned descriptor up as a handle (none for a stream it does not own).
  FileHandle TakeHandle() noexcept { return FileHandle(m_owned ? std::exchange(m_fd, -1) : -1); }

  int Fd() const noexcept { return m_fd; }
  const std::filesystem::path& Path() const noexcept { return m_path; }
  // Closes the descriptor (when owned) and reports the result of close().
  std::error_code Close() noexcept;

  // A GSI file opened by its path notes its state, so that the run can tell that
  // another program changed or replaced it meanwhile.
  void NoteState(const FileState& state) noexcept {
    m_opened = state;
    m_noted = true;
  }
  // Throws FileError when the noted file has another size, time or identity now.
  void CheckUnchanged() const;

private:
  int m_fd = -1;
  std::filesystem::path m_path;
  bool m_owned = false;
  bool m_noted = false;
  FileState m_opened;
};

// Opens an existing GSI file for reading and locks it. A folder is refused.
std::error_code OpenInput(const std::filesystem::path& path, OpenedFile& input);

}  // namespace kestrova
