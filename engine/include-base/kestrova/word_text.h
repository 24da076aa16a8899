// Reading one word's text or value from a GSI line by its key, and the point id:
// the plain readers of the public interface. Nothing here throws but
// std::bad_alloc.
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// Every numeric GSI word is read as an integer in 1/100000 of its unit.
inline constexpr double kWordScale = 100000.0;

// The value text of the word marked by the three-character `key` ("21.", "*11", ...):
// the text between 6 characters behind the key and the next blank (or the line
// end), trimmed.
// A key counts only at the start of the line or right after white space;
// the first such occurrence wins. Empty when the key or the value is missing.
std::string GetWordText(std::string_view line, std::string_view key);

// The number at the start of GetWordText(line, key), divided by kWordScale; 0 if none.
double GetWordValue(std::string_view line, std::string_view key);

// The point identifier of word 11 without its left padding of "0"; never empty ("0").
std::string GetPointId(std::string_view line);

}  // namespace kestrova
