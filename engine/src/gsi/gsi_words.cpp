#include "gsi_words.h"

#include "gsi_word.h"
#include "kestrova/word_numbers.h"
#include "low_bytes.h"

namespace kestrova {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the word that starts at `at` ends: at the next white space or the line's end.
std::size_t WordEnd(std::string_view line, std::size_t at) {
#ifdef __SSE2__
  // The usual GSI-16 word: 23 characters above the low bytes (so no white
  // space), then a blank; two overlapping sixteen-byte tests instead of a search.
  if (at + 24 <= line.size() && line[at + 23] == ' ' &&
      _mm_movemask_epi8(_mm_or_si128(LowBytes16(line.data() + at), LowBytes16(line.data() + at + 7))) == 0) {
    return at + 23;
  }
#endif
  while (at < line.size() && !IsWhiteSpace(static_cast<unsigned char>(line[at]))) ++at;
  return at;
}

}  // namespace

int WordIndexOf(std::string_view word) {
  if (!IsDigit(word[0]) || !IsDigit(word[1])) return -1;
  const int two = (word[0] - '0') * 10 + (word[1] - '0');
  if (two == word::kPoint || two == word::kCodeBlock || !IsDigit(word[2])) return two;
  return two * 10 + (word[2] - '0');
}

void GsiWords::Read(std::string_view line) {
  m_count = 0;
  if (++m_line == 0) {  // after 2^32 lines: the stamps start again
    m_slots.fill({});
    m_line = 1;
  }
  std::size_t at = 0;
  while (at < line.size()) {
    const unsigned char c = static_cast<unsigned char>(line[at]);
    if (IsWhiteSpace(c) || (c == '*' && m_count == 0)) {
      ++at;
      continue;
    }
    const std::size_t end = WordEnd(line, at);
    const std::string_view text = line.substr(at, end - at);
    at = end;
    if (text.size() <= kValueOffset) continue;  // too short for a word
    const int index = WordIndexOf(text);
    if (index < 0) continue;
    ++m_count;
    Slot& slot = m_slots[static_cast<std::size_t>(index)];
    if (slot.line == m_line) continue;  // the first one counts
    slot = {m_line,
            {index, static_cast<unsigned char>(text[kUnitOffset]), text[kValueOffset], text.substr(kValueOffset + 1)}};
  }
}

}  // namespace kestrova
