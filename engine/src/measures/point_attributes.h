// A point's remarks as the instrument records them with its measurement or
// coordinates: the code (word 71) and the attributes (words 72-79: a tree's
// species and girth, a pipe's diameter). The attributes of a sight are packed in
// one string, so that the sights a conversion holds keep them as they keep the
// code: for each word with a value, its index less 70 as a digit, the value's
// length in four bytes and the value. Nothing here throws but std::bad_alloc.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "gsi_words.h"
#include "measure_words.h"

namespace kestrova {

inline constexpr int kFirstAttribute = 72, kLastAttribute = 79;

// A remark word's text: its data without leading zeros; none where nothing or
// only dashes (the instrument's "no value") are left.
std::string_view RemarkText(const GsiWord* word);

// The attributes of the words read last, packed into `packed` (cleared first).
void PackAttributes(const MeasureWords& words, std::string& packed);

struct Attribute {
  int word;  // 72 to 79
  std::string_view value;
};

// Calls visit(Attribute) for each attribute packed in `packed`, in word order.
template <class Visit>
void ForEachAttribute(std::string_view packed, Visit&& visit) {
  for (std::size_t at = 0; at + 5 <= packed.size();) {
    std::uint32_t size = 0;
    std::memcpy(&size, packed.data() + at + 1, sizeof size);
    visit(Attribute{70 + (packed[at] - '0'), packed.substr(at + 5, size)});
    at += 5 + size;
  }
}

}  // namespace kestrova
