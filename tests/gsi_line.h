// Builds GSI lines from their words, each followed by one blank as in a real block.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kestrova::test {

inline std::string Words(std::initializer_list<std::string_view> words) {
  std::string line;
  for (std::string_view word : words) {
    line += word;
    line += ' ';
  }
  return line;
}

}  // namespace kestrova::test
