// The files of one conversion run, opened the way ConvertFile opens them. The
// command-line converter uses these to run the same conversion on standard streams.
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

// Opens an existing GSI file for reading and locks it. A folder is refused.
std::error_code OpenInput(const std::filesystem::path& path, OpenedFile& input);

// Opens or creates the data file and locks it; truncates it only once it is known
// not to be the input and not to be in use, so a refused file keeps its content.
std::error_code OpenOutput(const std::filesystem::path& path, const OpenedFile& input,
                           OpenedFile& output);

// Refuses an already open output (such as standard output) that is the input file.
std::error_code CheckNotInput(const OpenedFile& input, const OpenedFile& output);

// Converts every line of `input` into `output`, then closes `output`.
// Throws FileError on a read failure (Generic) or a write or close failure (DiskFull).
void ConvertOpened(const OpenedFile& input, OpenedFile& output);

}  // namespace kestrova

template <>
struct std::is_error_code_enum<kestrova::OpenRefusal> : std::true_type {};
