// Splits a GSI file into lines while streaming it through a fixed buffer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kestrova/opened_file.h"

namespace kestrova {

// Reading rules: a line ends at LF, and a CR right before the LF goes with it
// (any other CR stays in the line); byte 26 (Ctrl-Z) ends the input; the last line
// needs no LF; lines have no length limit. Memory stays at the buffer size plus
// the longest line that did not fit into it.
class LineReader {
public:
  static constexpr std::size_t kBufferSize = 256 * 1024;

  // A smaller buffer serves tests and fuzzing of the buffer boundaries.
  explicit LineReader(const OpenedFile& input, std::size_t bufferSize = kBufferSize);

  // Sets `line` to the next line, valid until the next call; false at the end.
  // Throws FileError (Generic) when reading fails.
  bool Next(std::string_view& line);

private:
  // Reads more bytes behind the unfinished line; false at the end of the input.
  bool Fill();

  const OpenedFile& m_input;
  std::size_t m_bufferSize;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_begin = 0;  // start of the unread bytes
  std::size_t m_end = 0;    // end of the bytes read
  std::size_t m_unsearched = 0;  // where the search for the next LF goes on
  bool m_atEnd = false;
  std::string m_longLine;  // the start of a line longer than the buffer
};

}  // namespace kestrova
