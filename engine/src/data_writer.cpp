/*
 * Gathers data lines in memory and writes them to the descriptor in blocks, continuing after
 * partial writes until all bytes are out.
 */
#include "data_writer.h"

#include <unistd.h>

#include <cerrno>

#include "kestrova/file_error.h"

namespace kestrova {
namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = write(fd, data, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    data += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

// The extra 4096 bytes let the line that crosses the flush size usually fit without reallocation.
DataWriter::DataWriter(OpenedFile& output) : m_output(output) { m_buffer.reserve(kFlushSize + 4096); }

DataWriter::~DataWriter() {
  if (m_output.Fd() >= 0) WriteAll(m_output.Fd(), m_buffer.data(), m_buffer.size());
}

void DataWriter::Flush() {
  const bool written = WriteAll(m_output.Fd(), m_buffer.data(), m_buffer.size());
  // Emptied before the throw, or the destructor would write the same bytes again.
  m_buffer.clear();
  if (!written) throw FileError(FileErrorCause::DiskFull, m_output.Path());
}

void DataWriter::Close() {
  Flush();
  if (m_output.Close()) throw FileError(FileErrorCause::DiskFull, m_output.Path());
}

}  // namespace kestrova
