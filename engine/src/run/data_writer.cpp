/*
 * Moves buffered data lines to the output's descriptor in complete writes. Callers append to the
 * string themselves; Flush empties it and throws on failure, while the destructor writes what is
 * left and drops the error, since it must not throw. WriteAt flushes first, so that the bytes it
 * replaces are already in the file.
 */
#include "data_writer.h"

#include <cerrno>
#include <system_error>

#include "file_system.h"
#include "kestrova/file_error.h"

namespace kestrova {
namespace {

std::error_code WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    std::error_code error;
    const long long count = WriteSome(fd, data, size, error);
    if (count < 0) return error;
    // A write that takes nothing counts as an error, or this loop would never end.
    if (count == 0) return std::make_error_code(std::errc::io_error);
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return {};
}

}  // namespace

// FlushIfFull runs after a line is appended, so the buffer passes kFlushSize by part of a line;
// the extra 4096 bytes spare a reallocation.
DataWriter::DataWriter(OutputFile& output) : m_output(output) { m_buffer.reserve(kFlushSize + 4096); }

DataWriter::~DataWriter() {
  if (m_output.Fd() >= 0) WriteAll(m_output.Fd(), m_buffer.data(), m_buffer.size());
}

bool DataWriter::WriteAt(std::uint64_t offset, std::string_view bytes) {
  if (!m_output.Seekable()) return false;
  Flush();
  while (!bytes.empty()) {
    std::error_code error;
    const long long count = WriteSomeAt(m_output.Fd(), offset, bytes.data(), bytes.size(), error);
    if (count <= 0)
      throw FileError(FileSide::Output, count < 0 ? error : std::make_error_code(std::errc::io_error), m_output.Path());
    bytes.remove_prefix(static_cast<std::size_t>(count));
    offset += static_cast<std::uint64_t>(count);
  }
  return true;
}

void DataWriter::Flush() {
  const std::error_code error = WriteAll(m_output.Fd(), m_buffer.data(), m_buffer.size());
  // Cleared before the throw, so that the destructor does not write the same bytes again.
  m_buffer.clear();
  if (error) throw FileError(FileSide::Output, error, m_output.Path());
}

}  // namespace kestrova
