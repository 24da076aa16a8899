/*
 * Builds the exception for a failed file access, with a message chosen by cause and naming the
 * path.
 */
#include "kestrova/file_error.h"

#include <string>

namespace kestrova {
namespace {

std::string Message(FileErrorCause cause, const std::filesystem::path& path) {
  switch (cause) {
    case FileErrorCause::DiskFull:
      return "Disk full while accessing " + path.string() + ".";
    case FileErrorCause::Generic:
      break;
  }
  return "An unknown error occurred while accessing " + path.string() + ".";
}

}  // namespace

// The base is initialized first, so Message reads `path` before it is moved from.
FileError::FileError(FileErrorCause cause, std::filesystem::path path)
    : std::runtime_error(Message(cause, path)), m_cause(cause), m_path(std::move(path)) {}

}  // namespace kestrova
