// The GSI word reader of the conversions that read words by their index: the
// words of one line, GSI-8 and GSI-16 in any mix, each with its index, unit
// character, sign and data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kestrova/word_numbers.h"

namespace kestrova {

// One word as it stands in the line.
struct GsiWord {
  int index = 0;           // two or three digits (word_numbers.h)
  unsigned char unit = 0;  // the sixth character: the unit of the GSI unit table
  char sign = 0;           // '+' or '-'; anything else means the word has no value
  std::string_view data;   // behind the sign, to the next blank: 8 or 16 characters usually
};

// The words of the line read last, each in the slot of its index. Nothing here
// throws.
class GsiWords {
public:
  // Reads the words of `line` (without its line end). A block's leading "*" and
  // blanks anywhere before or between words are skipped; a piece too short to be
  // a word, or without a two-digit start, is no word.
  void Read(std::string_view line);

  // The first word with `index`, or nullptr: looked up, not searched, since a
  // conversion asks for a dozen words of every line.
  const GsiWord* Find(int index) const {
    const Slot& slot = m_slots[static_cast<std::size_t>(index)];
    return slot.line == m_line ? &slot.word : nullptr;
  }
  bool Has(int index) const { return Find(index) != nullptr; }
  bool Empty() const { return m_count == 0; }

private:
  // The first word of an index, valid for the line numbered `line`: no
  // clearing between lines.
  struct Slot {
    std::uint32_t line = 0;
    GsiWord word;
  };
  std::uint32_t m_line = 0;  // lines read, the current one's number
  std::size_t m_count = 0;   // words in the current line
  std::array<Slot, word::kLastIndex + 1> m_slots{};
};

// A word's index from its first three characters (at least three are there):
// two digits, or three where the third is a digit too, but for 11 and 41 (the
// third is a block number); -1 when the first two are no digits.
int WordIndexOf(std::string_view word);

}  // namespace kestrova
