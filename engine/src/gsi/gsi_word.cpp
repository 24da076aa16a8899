/*
 * Cuts words, numbers and point ids out of a GSI line by key. FindKey gives a position or npos,
 * WordTextAt turns it into trimmed text, and the number and point id functions build on that text,
 * so a missing key passes through them as empty text. The views point into the caller's line and
 * last only as long as it does; GetWordText and GetPointId return copies.
 */
#include "gsi_word.h"
#include "kestrova/word_numbers.h"

#include <algorithm>

#include "kestrova/word_text.h"
#include "number_text.h"

namespace kestrova {

std::size_t FindKey(std::string_view line, std::string_view key) {
  for (std::size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at + 1)) {
    if (at == 0 || IsWhiteSpace(static_cast<unsigned char>(line[at - 1]))) return at;
  }
  return std::string_view::npos;
}

std::string_view WordText(std::string_view line, std::string_view key) { return WordTextAt(line, FindKey(line, key)); }

std::string_view WordTextAt(std::string_view line, std::size_t keyAt) {
  // Tested before the addition: npos + 6 wraps round to 5, which would pass the length test and
  // read text from the line's start.
  if (keyAt == std::string_view::npos) return {};
  const std::size_t start = keyAt + kValueOffset;
  if (start >= line.size()) return {};
  // A value ends at its blank; the last word of a line may end at the line end.
  std::string_view value = line.substr(start);
  // Only a blank cuts the value; a tab does not, though FindKey accepts one before a key.
  value = value.substr(0, value.find(' '));
  while (!value.empty() && IsTrimmed(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsTrimmed(value.back())) value.remove_suffix(1);
  return value;
}

std::string GetWordText(std::string_view line, std::string_view key) { return std::string(WordText(line, key)); }

double GetWordValue(std::string_view line, std::string_view key) {
  return WordValueAt(line, FindKey(line, key), kWordScale);
}

double WordValueAt(std::string_view line, std::size_t keyAt, double divisor) {
  return ReadDecimalPrefix(WordTextAt(line, keyAt)) / divisor;
}

std::string_view PointIdView(std::string_view line) { return PointIdAt(line, FindKey(line, word::kPointKey)); }

std::string_view PointIdAt(std::string_view line, std::size_t keyAt) {
  // Word 11's text is the last block-number digit, the sign and the
  // left-zero-padded identifier.
  std::string_view id = WordTextAt(line, keyAt);
  // remove_prefix past the end is undefined, hence the min. "2+0000000000000A12" becomes
  // "0000000000000A12", then "A12".
  id.remove_prefix(std::min<std::size_t>(2, id.size()));
  return WithoutPaddingZeros(id);
}

std::string GetPointId(std::string_view line) { return std::string(PointIdView(line)); }

std::string_view Gsi8PointIdView(std::string_view line) {
  // In "110001+00000012" offset 6 is the sign, giving "+00000012" and finally "12".
  std::string_view id = WordTextAt(line, 0);  // the sign and the data
  id.remove_prefix(std::min<std::size_t>(1, id.size()));
  return WithoutPaddingZeros(id);
}

std::string_view WithoutLeadingZeros(std::string_view data) {
  while (!data.empty() && data.front() == '0') data.remove_prefix(1);
  return data;
}

std::string_view WithoutPaddingZeros(std::string_view id) {
  id = WithoutLeadingZeros(id);
  return id.empty() ? std::string_view("0") : id;
}

}  // namespace kestrova
