#include "line_reader.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "file_system.h"
#include "kestrova/file_error.h"
#include "low_bytes.h"

namespace kestrova {
namespace {

constexpr char kEndOfFile = 26;  // Ctrl-Z: nothing behind it belongs to the file

// The first CR or LF in [from, end), or nullptr: one pass for both, sixteen bytes
// at a time where the processor can (two memchr calls a line cost more in files
// of short lines). The plain loop finishes the last bytes and is the whole search
// elsewhere; the line reader's fuzzer holds it to the plain reading.
char* FindCrOrLf(char* from, char* end) {
#ifdef __SSE2__
  for (; end - from >= 16; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const int found = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    if (found != 0) return from + __builtin_ctz(static_cast<unsigned>(found));
  }
#endif
  for (; from < end; ++from) {
    if (*from == '\r' || *from == '\n') return from;
  }
  return nullptr;
}

}  // namespace

LineReader::LineReader(const OpenedFile& input, LineEnds lineEnds, std::size_t bufferSize, std::size_t maxLineLength)
    : m_input(input),
      m_lineEnds(lineEnds),
      m_bufferSize(bufferSize),
      m_maxLineLength(maxLineLength),
      m_buffer(std::make_unique<char[]>(bufferSize)) {}

void LineReader::CheckLength(std::size_t length) const {
  if (length <= m_maxLineLength) return;
  throw FileError(FileSide::Input, FileErrorCause::Generic, m_input.Path(),
                  "line " + std::to_string(m_lineNumber) + " is longer than " + std::to_string(m_maxLineLength) +
                      " bytes: not a GSI file");
}

char* LineReader::FindLineEnd() {
  char* const from = m_buffer.get() + m_unsearched;
  char* const end = m_buffer.get() + m_end;
  if (m_lineEnds == LineEnds::LineFeed) return static_cast<char*>(std::memchr(from, '\n', end - from));
  return FindCrOrLf(from, end);
}

bool LineReader::Next(std::string_view& line) {
  m_longLine.clear();
  ++m_lineNumber;
  if (m_lineFeedMayFollow) {
    m_lineFeedMayFollow = false;
    if (m_begin == m_end) Fill();
    if (m_begin < m_end && m_buffer[m_begin] == '\n') {
      m_unsearched = ++m_begin;
      m_sawLineFeed = true;
    }
  }
  for (;;) {
    char* const begin = m_buffer.get() + m_begin;
    if (char* const lineEnd = FindLineEnd()) {
      const std::size_t length = lineEnd - begin;
      if (*lineEnd == '\n') {
        m_sawLineFeed = true;
      } else {
        m_lineFeedMayFollow = true;
      }
      m_begin += length + 1;
      m_unsearched = m_begin;
      if (m_longLine.empty()) {
        line = std::string_view(begin, length);
      } else {
        m_longLine.append(begin, length);
        line = m_longLine;
      }
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      CheckLength(line.size());
      return true;
    }
    // No LF yet: the line so far, less a CR that may still turn out to end it.
    const std::size_t pending = m_longLine.size() + (m_end - m_begin);
    CheckLength(pending > 0 ? pending - 1 : 0);
    if (!Fill()) {
      // The last line, which has no LF.
      m_longLine.append(m_buffer.get() + m_begin, m_end - m_begin);
      m_begin = m_end;
      line = m_longLine;
      CheckLength(line.size());
      return !line.empty();
    }
  }
}

bool LineReader::Fill() {
  if (m_atEnd) return false;
  // Keep the unfinished line: move it to the front, or set it aside when it fills
  // the whole buffer.
  const std::size_t pending = m_end - m_begin;
  if (pending == m_bufferSize) {
    m_longLine.append(m_buffer.get(), pending);
    m_begin = m_end = 0;
  } else if (m_begin != 0) {
    std::memmove(m_buffer.get(), m_buffer.get() + m_begin, pending);
    m_begin = 0;
    m_end = pending;
  }
  m_unsearched = m_end;  // the unfinished line holds no line end: search only what comes
  std::error_code error;
  const long long count = ReadSome(m_input.Fd(), m_buffer.get() + m_end, m_bufferSize - m_end, error);
  if (count < 0) throw FileError(FileSide::Input, error, m_input.Path());
  if (count == 0) {
    m_atEnd = true;
    return false;
  }
  char* const fresh = m_buffer.get() + m_end;
  m_end += count;
  if (auto* stop = static_cast<char*>(std::memchr(fresh, kEndOfFile, count))) {
    m_end = stop - m_buffer.get();
    m_atEnd = true;
    m_stoppedAtCtrlZ = true;
    m_bytesAfterCtrlZ = (fresh + count) - (stop + 1) + UnreadBytes(m_input.Fd());
  }
  return true;
}

}  // namespace kestrova
