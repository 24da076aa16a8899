// Buffered writing of data lines.
#pragma once

#include <string>

#include "kestrova/opened_file.h"

namespace kestrova {

// Collects data lines and writes them in large blocks. Every failure to write,
// flush or close throws FileError (DiskFull) with the output's path.
class DataWriter {
public:
  static constexpr std::size_t kFlushSize = 64 * 1024;

  explicit DataWriter(OpenedFile& output);
  // Writes what is still buffered, so that lines converted before a read
  // failure reach the file; errors here are not reported.
  ~DataWriter();

  // The buffer to append data lines to; call FlushIfFull after each line.
  std::string& Buffer() { return m_buffer; }
  void FlushIfFull() {
    if (m_buffer.size() >= kFlushSize) Flush();
  }
  // Writes everything and closes the output.
  void Close();

private:
  void Flush();

  OpenedFile& m_output;
  std::string m_buffer;
};

}  // namespace kestrova
