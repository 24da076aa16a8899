// Fuzzing of the conversion run's line reader: arbitrary bytes as a file, read with
// a buffer of 1-64 bytes and a line limit of 1-256 bytes (the first two input bytes
// choose them, and the first byte's high bit whether a lone CR ends a line) so that lines, CR LF pairs, Ctrl-Z bytes
// and the limit fall across every buffer boundary, against the plain reading of the same bytes: cut at Ctrl-Z, split at
// LF, one CR before LF dropped, an error at the first line over the limit.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "kestrova/file_error.h"
#include "line_reader.h"
#include "opened_file.h"
#include "plain_lines.h"

using kestrova::test::PlainLines;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t bufferSize = 1 + data[0] % 64;
  const std::size_t maxLineLength = 1 + data[1];
  const auto ends = data[0] & 0x80 ? kestrova::LineEnds::AnyCarriageReturn : kestrova::LineEnds::LineFeed;
  const std::string_view content(reinterpret_cast<const char*>(data + 2), size - 2);

  const int fd = memfd_create("kestrova-fuzz", MFD_CLOEXEC);
  if (fd < 0 || write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
      lseek(fd, 0, SEEK_SET) != 0) {
    std::abort();
  }
  const kestrova::OpenedFile file(fd, "fuzz input", true);
  kestrova::LineReader reader(file, ends, bufferSize, maxLineLength);
  std::vector<std::string> lines;
  bool tooLong = false;
  try {
    for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
  } catch (const kestrova::FileError&) {
    tooLong = true;
  }

  // The plain reading stops at its first line over the limit.
  std::vector<std::string> expected = PlainLines(content, ends);
  bool expectTooLong = false;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i].size() > maxLineLength) {
      expected.resize(i);
      expectTooLong = true;
      break;
    }
  }
  if (lines != expected || tooLong != expectTooLong) {
    std::fprintf(stderr, "lines differ for a buffer of %zu bytes, limit %zu: %zu read%s, %zu expected%s\n", bufferSize,
                 maxLineLength, lines.size(), tooLong ? " (too long)" : "", expected.size(),
                 expectTooLong ? " (too long)" : "");
    std::abort();
  }
  return 0;
}
