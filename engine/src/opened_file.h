// An open file of a run, and the opening of the GSI file: exclusively, its state
// noted to see it change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace kestrova {

// Why a file was refused although the system would have opened it.
enum class OpenRefusal {
  SameAsInput = 1,    // the output is the input file (same path, link or hard link)
  InUseByConversion,  // another run is writing the same data file
  InUseByProgram,     // another program holds the file open or locked
  FolderNotWritable,  // the data file's folder does not take the new file
  ProtectedFolder,    // another user's file in a sticky folder: only its owner may replace it
  MountPoint,         // a file mounted over a name cannot be replaced by a rename
  ForeignLink,        // another user's symbolic link in a sticky folder: not followed
  IsSocket,           // a socket has a name but no content
  FolderMoved,        // the data file's folder was moved during the run (where the system cannot follow it)
  // Something that is not a plain file holds the name of a run's lock or
  // temporary file; the run names that file (see OpenOutput).
  FifoInTheWay,
  FolderInTheWay,
  LinkInTheWay,
  SocketInTheWay,
  DeviceInTheWay,
  ForeignLockInTheWay,  // another user's lock file, which this user cannot take over
};
std::error_code make_error_code(OpenRefusal refusal);

// What tells a file apart and shows that it changed.
struct FileState {
  std::uint64_t device = 0;  // device, or volume serial number
  std::uint64_t index = 0;   // inode, or file index
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // in the system's own ticks
  // The change time: a rewrite that puts the modification time back still moves it.
  std::int64_t changed = 0;
  bool operator==(const FileState&) const = default;
};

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
  void Adopt(int fd) noexcept {
    Close();
    m_fd = fd;
  }

  int Fd() const noexcept { return m_fd; }
  const std::filesystem::path& Path() const noexcept { return m_path; }
  // Closes the descriptor (when owned) and reports the result of close().
  std::error_code Close() noexcept;
  // Forgets a descriptor that was closed elsewhere.
  void Release() noexcept { m_fd = -1; }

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

template <>
struct std::is_error_code_enum<kestrova::OpenRefusal> : std::true_type {};
