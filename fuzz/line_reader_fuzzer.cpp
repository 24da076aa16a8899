// Fuzzing of the conversion run's line reader: arbitrary bytes as a file, read with
// a buffer of 1-64 bytes (the first input byte chooses it) so that lines, CR LF
// pairs and Ctrl-Z bytes fall across every buffer boundary, against the plain
// reading of the same bytes: cut at Ctrl-Z, split at LF, one CR before LF dropped.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "kestrova/opened_file.h"
#include "line_reader.h"

namespace {

std::vector<std::string> PlainLines(std::string_view bytes) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t bufferSize = 1 + data[0] % 64;
  const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);

  const int fd = memfd_create("kestrova-fuzz", MFD_CLOEXEC);
  if (fd < 0 || write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
      lseek(fd, 0, SEEK_SET) != 0) {
    std::abort();
  }
  const kestrova::OpenedFile file(fd, "fuzz input", true);
  kestrova::LineReader reader(file, bufferSize);
  std::vector<std::string> lines;
  for (std::string_view line; reader.Next(line);) lines.emplace_back(line);

  if (lines != PlainLines(content)) {
    std::fprintf(stderr, "lines differ for a buffer of %zu bytes: %zu read, %zu expected\n", bufferSize, lines.size(),
                 PlainLines(content).size());
    std::abort();
  }
  return 0;
}
