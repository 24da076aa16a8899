#pragma once

#include <filesystem>
#include <stdexcept>

namespace kestrova {

enum class FileErrorCause {
  Generic,   // reading failed
  DiskFull,  // writing, flushing or closing the output failed
};

// Thrown when a file fails after it was opened. what() is the user-facing English
// text with the file's path in it.
class FileError : public std::runtime_error {
public:
  FileError(FileErrorCause cause, std::filesystem::path path);

  FileErrorCause Cause() const noexcept { return m_cause; }
  const std::filesystem::path& Path() const noexcept { return m_path; }

private:
  FileErrorCause m_cause;
  std::filesystem::path m_path;
};

}  // namespace kestrova
