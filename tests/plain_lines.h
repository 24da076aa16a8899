// The reading rules of a GSI file, the obvious way: cut at the first Ctrl-Z, split
// at LF, a CR right before the LF dropped with it (and at a lone CR too, where CR
// ends lines), the last line kept when it is not empty. The line reader must
// agree with this on any bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kestrova/conversions.h"

namespace kestrova::test {

inline std::vector<std::string> PlainLines(std::string_view bytes, LineEnds ends = LineEnds::LineFeed) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  const bool anyCr = ends == LineEnds::AnyCarriageReturn;
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of(anyCr ? "\r\n" : "\n");
    std::string line(bytes.substr(0, end));
    if (end == std::string_view::npos) {
      lines.push_back(line);
      break;
    }
    if (!anyCr && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    bytes.remove_prefix(end + (crLf ? 2 : 1));
  }
  return lines;
}

}  // namespace kestrova::test
