// Splits a GSI file into lines while streaming it through a fixed buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kestrova/conversions.h"
#include "opened_file.h"

namespace kestrova {

// Reading rules: a line ends at LF, and a CR right before the LF goes with it
// (with LineEnds::LineFeed any other CR stays in the line; with
// LineEnds::AnyCarriageReturn a lone CR ends a line too, as a Wild T1000 writes
// them); byte 26 (Ctrl-Z) ends the input; the last line needs no line end. A GSI line is a few hundred bytes; one
// longer than kMaxLineLength is no GSI block (a binary file, /dev/zero, a file with CR-only line ends) and ends the
// run, so memory stays bounded at the buffer plus kMaxLineLength.
class LineReader {
public:
  static constexpr std::size_t kBufferSize = 256 * 1024;
  static constexpr std::size_t kMaxLineLength = 16 * 1024 * 1024;

  // Smaller sizes serve tests and fuzzing of the boundaries.
  explicit LineReader(const OpenedFile& input, LineEnds lineEnds = LineEnds::LineFeed,
                      std::size_t bufferSize = kBufferSize, std::size_t maxLineLength = kMaxLineLength);

  // Sets `line` to the next line, valid until the next call; false at the end.
  // Throws FileError when reading fails or a line is longer than the limit.
  bool Next(std::string_view& line);

  // Whether a line so far ended at LF.
  bool SawLineFeed() const noexcept { return m_sawLineFeed; }
  // Whether a Ctrl-Z ended the reading, and how many bytes behind it were not
  // read (for a pipe, those already read).
  bool StoppedAtCtrlZ() const noexcept { return m_stoppedAtCtrlZ; }
  std::uint64_t BytesAfterCtrlZ() const noexcept { return m_bytesAfterCtrlZ; }

private:
  // Reads more bytes behind the unfinished line; false at the end of the input.
  bool Fill();
  // Where the next line end is in the unsearched bytes, or nullptr.
  char* FindLineEnd();
  // Throws when the line being read, `length` bytes so far, is too long.
  void CheckLength(std::size_t length) const;

  const OpenedFile& m_input;
  LineEnds m_lineEnds;
  std::size_t m_bufferSize;
  std::size_t m_maxLineLength;
  std::uint64_t m_lineNumber = 0;  // of the line being read, from 1
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_begin = 0;           // start of the unread bytes
  std::size_t m_end = 0;             // end of the bytes read
  std::size_t m_unsearched = 0;      // where the search for the next LF goes on
  bool m_lineFeedMayFollow = false;  // the last line ended at a CR: an LF behind it goes with it
  bool m_atEnd = false;
  bool m_sawLineFeed = false;
  bool m_stoppedAtCtrlZ = false;
  std::uint64_t m_bytesAfterCtrlZ = 0;
  std::string m_longLine;  // the start of a line longer than the buffer
};

}  // namespace kestrova
