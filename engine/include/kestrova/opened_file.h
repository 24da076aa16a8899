// Opening the GSI file and the data file of a run: exclusively, with the data
// file written beside its place and moved there when the run is done.
#pragma once

#include <filesystem>
#include <system_error>

namespace kestrova {

// Why a file was refused although the system would have opened it.
enum class OpenRefusal {
  SameAsInput = 1,  // the output is the input file (same path, link or hard link)
  InUse,            // another conversion holds the file
};
std::error_code make_error_code(OpenRefusal refusal);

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

private:
  int m_fd = -1;
  std::filesystem::path m_path;
  bool m_owned = false;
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

  OpenedFile m_file;                     // the temporary file, or the stream itself
  OpenedFile m_replaced;                 // the existing data file, locked until it is replaced
  std::filesystem::path m_temporary;     // empty when writing directly
  std::filesystem::path m_destination;   // the file the temporary one replaces (links followed)
  int m_cleanupSlot = -1;
};

// Opens an existing GSI file for reading and locks it. A folder is refused.
std::error_code OpenInput(const std::filesystem::path& path, OpenedFile& input);

// Prepares the data file: refuses it when it is the input or in use by another
// conversion, or cannot be written, and creates the temporary file beside it.
// A refused data file keeps its content.
std::error_code OpenOutput(const std::filesystem::path& path, const OpenedFile& input,
                           OutputFile& output);

}  // namespace kestrova

template <>
struct std::is_error_code_enum<kestrova::OpenRefusal> : std::true_type {};
