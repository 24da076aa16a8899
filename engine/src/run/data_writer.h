// Buffered writing of data lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output_file.h"

namespace kestrova {

// Collects data lines and writes them to the output in large blocks. Every failure
// to write throws FileError with the output's path and the system's reason.
class DataWriter {
public:
  static constexpr std::size_t kFlushSize = 64 * 1024;

  explicit DataWriter(OutputFile& output);
  // Writes what is still buffered, so that lines converted before a read
  // failure reach a stream such as standard output; errors here are not reported.
  ~DataWriter();

  // The buffer to append data lines to; call FlushIfFull after each line.
  std::string& Buffer() { return m_buffer; }
  void FlushIfFull() {
    if (m_buffer.size() >= kFlushSize) Flush();
  }
  // Writes what is still buffered.
  void WriteRest() { Flush(); }
  // Writes `bytes` over what was written at `offset` (counted from the first
  // byte of the run), after the rest: false where the output is a stream.
  bool WriteAt(std::uint64_t offset, std::string_view bytes);

private:
  void Flush();

  OutputFile& m_output;
  std::string m_buffer;
};

}  // namespace kestrova
