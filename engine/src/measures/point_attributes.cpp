/*
 * Reads remark words and packs a sight's attributes into one string, which ForEachAttribute takes
 * apart again.
 */
#include "point_attributes.h"

#include "gsi_word.h"

namespace kestrova {

std::string_view RemarkText(const GsiWord* word) {
  if (!word) return {};
  const std::string_view text = WithoutLeadingZeros(word->data);
  return text.find_first_not_of('-') == std::string_view::npos ? std::string_view() : text;
}

void PackAttributes(const MeasureWords& words, std::string& packed) {
  packed.clear();
  for (int index = kFirstAttribute; index <= kLastAttribute; ++index) {
    const std::string_view value = RemarkText(words.Find(index));
    if (value.empty()) continue;
    const auto size = static_cast<std::uint32_t>(value.size());
    packed += static_cast<char>('0' + index - 70);
    // The length goes in as raw bytes, as ForEachAttribute copies it back. "oak" in word 72 takes
    // 1 + 4 + 3 = 8 bytes.
    packed.append(reinterpret_cast<const char*>(&size), sizeof size);
    packed += value;
  }
}

}  // namespace kestrova
