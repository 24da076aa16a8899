// Opening the GSI file and the data file of a run: exclusively, with the data
// file written beside its place and moved there when the run is done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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
};
std::error_code make_error_code(OpenRefusal refusal);

// What tells a file apart and shows that it changed.
struct FileState {
  std::uint64_t device = 0;   // device, or volume serial number
  std::uint64_t index = 0;    // inode, or file index
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // in the system's own ticks
  bool operator==(const FileState&) const = default;
};

// The state of the file a path names now (links followed); nullopt when there is
// none or it is not a regular file. The device and index tell one file from another.
std::optional<FileState> FileStateOf(const std::filesystem::path& path);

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

  int Fd() const noexcept { return m_fd; }
  const std::filesystem::path& Path() const noexcept { return m_path; }
  // Closes the descriptor (when owned) and reports the result of close().
  std::error_code Close() noexcept;
  // Forgets a descriptor that was closed elsewhere.
  void Release() noexcept { m_fd = -1; }

  // A GSI file opened by its path notes its state, so that the run can tell that
  // another program changed or replaced it meanwhile.
  void NoteState(const FileState& state) noexcept { m_opened = state; m_noted = true; }
  // Throws FileError when the noted file has another size, time or identity now.
  void CheckUnchanged() const;

private:
  int m_fd = -1;
  std::filesystem::path m_path;
  bool m_owned = false;
  bool m_noted = false;
  FileState m_opened;
};

// Where the data lines of a run go. A data file is written under a temporary name
// in its own folder and moved into place by Finish, so that an existing data file
// is replaced only by a finished conversion and a failed one leaves no new name.
// Anything else (a device, a pipe, standard output) is written directly.
class OutputFile {
public:
  OutputFile() = default;
  // Writes straight into an open stream.
  explicit OutputFile(OpenedFile stream) noexcept : m_file(std::move(stream)) {}
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  // Removes the temporary file of an unfinished run.
  ~OutputFile();

  int Fd() const noexcept { return m_file.Fd(); }
  // The data file's path as the caller gave it.
  const std::filesystem::path& Path() const noexcept { return m_file.Path(); }
  // Closes the output and moves the temporary file into place.
  std::error_code Finish() noexcept;

private:
  friend std::error_code OpenOutput(const std::filesystem::path&, const OpenedFile&, OutputFile&);
  void Discard() noexcept;

  void MoveFrom(OutputFile& other) noexcept;
  void ForgetTemporaryNames() noexcept;

  OpenedFile m_file;                     // the temporary file, or the stream itself
  OpenedFile m_replaced;                 // the existing data file, locked until it is replaced
  std::filesystem::path m_destination;   // the file the temporary one replaces (links followed)
  std::filesystem::path m_temporary;     // its name beside the destination; empty when writing directly
  bool m_named = false;                  // whether the temporary file has its name yet
  std::filesystem::path m_lock;          // the lock file of the destination's name
  int m_lockFd = -1;
  int m_temporarySlot = -1;              // where a signal handler finds the names to remove
  int m_lockSlot = -1;
};

// Opens an existing GSI file for reading and locks it. A folder is refused.
std::error_code OpenInput(const std::filesystem::path& path, OpenedFile& input);

// Prepares the data file: refuses it when it is the input, in use by another
// conversion or program, or cannot be written or replaced, and creates the
// temporary file beside it. A refused data file keeps its content.
std::error_code OpenOutput(const std::filesystem::path& path, const OpenedFile& input,
                           OutputFile& output);

}  // namespace kestrova

template <>
struct std::is_error_code_enum<kestrova::OpenRefusal> : std::true_type {};
