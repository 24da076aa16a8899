/*
 * Builds the file exception: its what() text depends only on the cause and the path, while the
 * side and a reason are kept beside it.
 */
#include "kestrova/file_error.h"

#include <cerrno>
#include <string>

namespace kestrova {
namespace {

// The framework's texts, with the path in UTF-8 on every system.
std::string Message(FileErrorCause cause, const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  std::string text =
      cause == FileErrorCause::DiskFull ? "Disk full while accessing " : "An unknown error occurred while accessing ";
  // A char8_t string does not convert to std::string, so its bytes are copied by iterator.
  text.append(name.begin(), name.end());
  text += '.';
  return text;
}

// The cause a failed system call stands for.
FileErrorCause CauseOf(std::error_code error) noexcept {
  // EDQUOT has no std::errc name, and its number means a quota only in the generic category.
  const bool noSpace = error == std::errc::no_space_on_device
#ifdef EDQUOT
                       || (error.category() == std::generic_category() && error.value() == EDQUOT)
#endif
      ;
  return noSpace ? FileErrorCause::DiskFull : FileErrorCause::Generic;
}

}  // namespace

// The base is initialised first, so Message reads the path before m_path moves it away.
FileError::FileError(FileSide side, FileErrorCause cause, std::filesystem::path path, std::string reason)
    : std::runtime_error(Message(cause, path)),
      m_side(side),
      m_cause(cause),
      m_path(std::move(path)),
      m_reason(std::move(reason)) {}

// ENOSPC on "a.txt" becomes DiskFull and "Disk full while accessing a.txt."
FileError::FileError(FileSide side, std::error_code error, std::filesystem::path path)
    : FileError(side, CauseOf(error), std::move(path), error.message()) {}

}  // namespace kestrova
