// The one exception the engine throws for its files (besides std::bad_alloc).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kestrova {

enum class FileErrorCause {
  Generic,   // reading or writing failed for any reason but a full disk
  DiskFull,  // writing, flushing or closing the output found no space (ENOSPC, EDQUOT)
};

// Which file of a run failed.
enum class FileSide {
  Input,          // the GSI file (or standard input)
  Output,         // the data file (or standard output)
  Plan,           // the plan's SVG file, before anything was replaced
  PlanAfterData,  // the plan's SVG file, after the data file took its place
};

// Thrown when a file fails after it was opened. what() is the user-facing English
// text with the file's path in it; Reason() says what went wrong in the system's
// words (or names the line that cannot be read); Side() which file it was.
class FileError : public std::runtime_error {
public:
  FileError(FileSide side, FileErrorCause cause, std::filesystem::path path, std::string reason);
  // A failed system call on the file: the cause and reason from its error.
  FileError(FileSide side, std::error_code error, std::filesystem::path path);

  FileSide Side() const noexcept { return m_side; }
  FileErrorCause Cause() const noexcept { return m_cause; }
  const std::filesystem::path& Path() const noexcept { return m_path; }
  const std::string& Reason() const noexcept { return m_reason; }

private:
  FileSide m_side;
  FileErrorCause m_cause;
  std::filesystem::path m_path;
  std::string m_reason;
};

}  // namespace kestrova
