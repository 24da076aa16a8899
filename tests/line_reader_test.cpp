// The line reader against the plain reading of the same bytes, with buffers and
// line limits small enough to put every boundary in reach.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrova/file_error.h"
#include "line_reader.h"
#include "opened_file.h"
#include "plain_lines.h"
#include "temp_dir.h"

namespace kestrova {
namespace {

using test::PlainLines;
using test::TempDir;
using test::WriteBytes;

// Buffers of a few bytes put every line end, CR LF pair and Ctrl-Z on a boundary.
TEST(LineReader, SplitsAlikeWithEveryBufferSize) {
  const std::string contents[] = {
      "",
      "\n",
      "a",
      "a\r",
      "a\r\n",
      "\r\r\n\r",
      "one\r\ntwo\nthree",
      "ab\ncd\r\n\r\nef\x1agh\n",
      "\x1a",
      "long line without end " + std::string(40, 'x'),
      "x\r\n" + std::string(17, 'y') + "\r\n\n",
  };
  TempDir dir;
  for (const LineEnds ends : {LineEnds::LineFeed, LineEnds::AnyCarriageReturn}) {
    for (const std::string& content : contents) {
      WriteBytes(dir / "in.gsi", content);
      const std::vector<std::string> expected = PlainLines(content, ends);
      for (std::size_t bufferSize = 1; bufferSize <= 9; ++bufferSize) {
        OpenedFile input;
        ASSERT_FALSE(OpenInput(dir / "in.gsi", input));
        LineReader reader(input, ends, bufferSize);
        std::vector<std::string> lines;
        for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
        EXPECT_EQ(lines, expected) << "buffer of " << bufferSize << " for [" << content << "], CR ends lines "
                                   << (ends == LineEnds::AnyCarriageReturn);
      }
    }
  }
}

TEST(LineReader, ALineLongerThanTheLimitEndsTheRunNamingIt) {
  TempDir dir;
  const struct {
    std::string content;
    std::size_t readable;  // lines read before the error; all of them without an error
    bool fails;
  } cases[] = {
      {"ten bytes!\r\nten bytes!\nten bytes!", 3, false},  // the limit itself, with and without line ends
      {"first\neleven byte\n", 1, true},
      {"first\r\nsecond\r\neleven byte", 2, true},
      {"ten bytes!\rten bytes!\r", 0, true},  // where CR ends no line, the first line is 21 bytes
      {std::string(100, 'x'), 0, true},
  };
  for (const auto& c : cases) {
    WriteBytes(dir / "in.gsi", c.content);
    for (std::size_t bufferSize : {1, 4, 64}) {
      SCOPED_TRACE(c.content + " with a buffer of " + std::to_string(bufferSize));
      OpenedFile input;
      ASSERT_FALSE(OpenInput(dir / "in.gsi", input));
      LineReader reader(input, LineEnds::LineFeed, bufferSize, 10);
      std::size_t read = 0;
      try {
        for (std::string_view line; reader.Next(line);) ++read;
        EXPECT_FALSE(c.fails) << "no error";
      } catch (const FileError& error) {
        EXPECT_TRUE(c.fails);
        EXPECT_EQ(error.Path(), dir / "in.gsi");
        EXPECT_EQ(error.Reason(),
                  "line " + std::to_string(c.readable + 1) + " is longer than 10 bytes: not a GSI file");
      }
      EXPECT_EQ(read, c.readable);
    }
  }
}

}  // namespace
}  // namespace kestrova
