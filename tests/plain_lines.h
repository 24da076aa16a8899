// The reading rules of a GSI file, the obvious way: cut at the first Ctrl-Z, split
// at LF, a CR right before the LF dropped with it, the last line kept when it is
// not empty. The line reader must agree with this on any bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrova::test {

inline std::vector<std::string> PlainLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t lineFeed = bytes.find('\n');
    std::string line(bytes.substr(0, lineFeed));
    if (lineFeed == std::string_view::npos) {
      lines.push_back(line);
      break;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    bytes.remove_prefix(lineFeed + 1);
  }
  return lines;
}

}  // namespace kestrova::test
