#include "gsi_word.h"

#include <algorithm>

#include "kestrova/kestrova.h"
#include "number_text.h"

namespace kestrova {
namespace {

bool IsBlankOrControlSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

// The trimming of value texts also removes the no-break space of Latin-1.
bool IsTrimmed(unsigned char c) { return IsBlankOrControlSpace(c) || c == 160; }

// Three characters of word information stand between a key and its value:
// in "21.324+0000000012345678 " the key "21." is followed by "324", then the sign.
constexpr std::size_t kInfoLength = 3;

}  // namespace

std::size_t FindKey(std::string_view line, std::string_view key) {
  for (std::size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at + 1)) {
    if (at == 0 || IsBlankOrControlSpace(static_cast<unsigned char>(line[at - 1]))) return at;
  }
  return std::string_view::npos;
}

std::string_view WordText(std::string_view line, std::string_view key) {
  const std::size_t at = FindKey(line, key);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + key.size() + kInfoLength;
  if (start >= line.size()) return {};
  std::string_view value = line.substr(start);
  const std::size_t blank = value.find(' ');
  if (blank == std::string_view::npos) return {};  // a value must be closed by a blank
  value = value.substr(0, blank);
  while (!value.empty() && IsTrimmed(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsTrimmed(value.back())) value.remove_suffix(1);
  return value;
}

std::string GetWordText(std::string_view line, std::string_view key) {
  return std::string(WordText(line, key));
}

double GetWordValue(std::string_view line, std::string_view key) {
  return ReadDecimalPrefix(WordText(line, key)) / kWordScale;
}

std::string_view PointIdView(std::string_view line) {
  // Word 11's text is the last block-number digit, the sign and the
  // left-zero-padded identifier.
  std::string_view id = WordText(line, "*11");
  id.remove_prefix(std::min<std::size_t>(2, id.size()));
  while (!id.empty() && id.front() == '0') id.remove_prefix(1);
  return id.empty() ? std::string_view("0") : id;
}

std::string GetPointId(std::string_view line) { return std::string(PointIdView(line)); }

}  // namespace kestrova
