#include "shown_name.h"

#include <cstdio>

namespace kestrova::cli {
namespace {

// How many bytes at `at` form one character a terminal shows as it is; 0 for a
// byte that must be escaped: C0 controls and DEL, C1 controls (U+0080 to U+009F),
// and every byte of a sequence that is not well-formed UTF-8.
std::size_t ShownLength(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = byte(at);
  if (lead < 0x20 || lead == 0x7f) return 0;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xbf;  // the bounds of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    if (lead == 0xc2) low = 0xa0;  // C1 controls
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // overlong
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;   // overlong
    if (lead == 0xf4) high = 0x8f;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
  }
  return length;
}

// One byte inside $'...': the shell's named escapes, octal for the rest.
void AppendEscaped(std::string& shown, unsigned char byte) {
  static constexpr struct {
    unsigned char byte;
    char name;
  } kNamed[] = {{'\a', 'a'}, {'\b', 'b'}, {'\t', 't'}, {'\n', 'n'}, {'\v', 'v'}, {'\f', 'f'}, {'\r', 'r'}};
  for (const auto& named : kNamed) {
    if (named.byte == byte) {
      shown += '\\';
      shown += named.name;
      return;
    }
  }
  char octal[8];
  std::snprintf(octal, sizeof octal, "\\%03o", byte);
  shown += octal;
}

}  // namespace

std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string Shown(const std::filesystem::path& path) {
  const std::string name = Utf8(path);
  bool plain = true;
  for (std::size_t at = 0; at < name.size() && plain;) {
    const std::size_t length = ShownLength(name, at);
    plain = length > 0;
    at += length;
  }
  if (plain) return name;
  // 'a'$'\302\205''b': quoted text, with each run of escaped bytes in $'...'.
  std::string shown = "'";
  bool escaping = false;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = ShownLength(name, at);
    if (length == 0) {
      if (!escaping) shown += "'$'";
      escaping = true;
      AppendEscaped(shown, static_cast<unsigned char>(name[at++]));
      continue;
    }
    if (escaping) shown += "''";
    escaping = false;
    for (std::size_t i = 0; i < length; ++i, ++at)
      shown += name[at] == '\'' ? std::string("'\\''") : std::string(1, name[at]);
  }
  return shown + "'";
}

}  // namespace kestrova::cli
