/*
 * Runs whole conversions on files in a temporary folder and checks the data file, the reported
 * error and what is left in the folder. Tests of the reading rules pass their bytes to
 * ConvertBytes, which goes through in.gsi and out.txt, and compare the outcome with a fixed text,
 * the sample's expected data or the slow but plain result of ConvertPlainly. A refusal to open
 * comes back as a ConvertResult with an error code, while a failure after opening is thrown as a
 * FileError. Tests that need a run under way call OpenRunFiles, which takes hold of the files,
 * and, where the run is to go on, ConvertOpened after changing something in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "file_error_of.h"
#include "foreign_lock.h"
#include "gsi_line.h"
#include "kestrova/kestrova.h"
#include "line_reader.h"
#include "opened_file.h"
#include "opened_run.h"
#include "plain_lines.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::Words;
using test::WriteBytes;

using test::Entries;
using test::FileErrorOf;
using test::ForeignLock;
using test::kSample;
using test::kSampleExpected;
using test::Replace;

// What the data file must hold for `bytes`, read the obvious way.
std::string ConvertPlainly(std::string_view bytes) {
  // One converter takes all the lines in order, so anything it carries from one line to the next
  // counts here as it does in a run.
  CRecordConverter converter;
  std::string out;
  for (const std::string& line : test::PlainLines(bytes)) {
    // A line that gives no data adds nothing. No line end is added here either, because each data
    // line brings its own CR LF.
    if (auto dataLine = converter.ProcessLine(line)) out += *dataLine;
  }
  return out;
}

// The two names are fixed, so calls in a loop with one folder write over the out.txt of the call
// before. Check the returned result as well as `out`: after a refused run, the bytes read back
// would be those of an earlier one.
ConvertResult ConvertBytes(const TempDir& dir, std::string_view bytes, std::string& out) {
  WriteBytes(dir / "in.gsi", bytes);
  const ConvertResult result = ConvertFile(dir / "in.gsi", dir / "out.txt");
  out = ReadBytes(dir / "out.txt");
  return result;
}

TEST(ConvertFile, ConvertsTheSampleWhateverItsLineEnds) {
  const std::string sample = ReadBytes(kSample);
  const std::string expected = ReadBytes(kSampleExpected);
  // With an empty expected file, a converter that wrote nothing would pass every variant below.
  ASSERT_FALSE(expected.empty());
  // Every variant must give the same data. The words behind Ctrl-Z form a complete measurement of
  // point 99, so reading on past the mark would show as an extra data line. The last variant puts
  // two empty lines behind each line, one ended by CR LF and one by LF alone.
  const struct {
    const char* name;
    std::string bytes;
  } variants[] = {
      {"CR LF", sample},
      {"LF", Replace(sample, "\r\n", "\n")},
      {"no line end at the end", sample.substr(0, sample.size() - 2)},
      {"Ctrl-Z and junk behind it", sample + "\x1a" + Words({"*110099+0000000000000099", "21.324+1", "31..00+1"})},
      {"empty lines", Replace(sample, "\r\n", "\r\n\r\n\n")},
  };
  TempDir dir;
  for (const auto& variant : variants) {
    SCOPED_TRACE(variant.name);
    std::string out;
    EXPECT_EQ(ConvertBytes(dir, variant.bytes, out), ConvertDone);
    EXPECT_EQ(out, expected);
  }
}

TEST(ConvertFile, ReadingRules) {
  // The literal is split before "01" because a hex escape takes in every hex digit that follows
  // it. Values count in units of 1/100000: 12345678 is 123.45678, written as 123.4568, and 100000
  // is 1.0000.
  const std::string point =
      Words({"*110001+000000000\xe6\xb5\x8b\xb5"
             "01",
             "21.324+0000000012345678", "31..00+0000000000100000"});
  // In the lone CR case the 22. word stands behind the CR and still fills the third column with
  // 1.0000. Were the CR a line end, that column would be 0.0000 and a second line would follow.
  // The line has no point word, so its id is 0.
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"empty file", "", ""},
      {"bytes above 127 pass through", point + "\r\n",
       "\xe6\xb5\x8b\xb5"
       "01,123.4568,0.0000,1.0000,0.0000,0.0000\r\n"},
      {"a lone CR stays in the line", "21.324+1 31..00+0000000000100000\r 22.324+0000000000100000 \n",
       "0,0.0000,1.0000,1.0000,0.0000,0.0000\r\n"},
      {"Ctrl-Z first", "\x1a" + point, ""},
  };
  // The folder is shared, so the last case, which expects nothing, also shows that the data of the
  // case before it is gone.
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    EXPECT_EQ(ConvertBytes(dir, c.bytes, out), ConvertDone);
    EXPECT_EQ(out, c.expected);
  }
}

// Random files with lines of every length around the read buffer's size, CRs and
// LFs at every place, against the obvious split of the same bytes.
TEST(ConvertFile, StreamsLikeASimpleSplit) {
  // The measurement gives a data line of its own, and the pieces cut from it below end at any
  // byte, also inside a word.
  const std::string measurement =
      Words({"*110002+0000000000000007", "21.324+0000000012345678", "22.324+0000000009000000",
             "31..00+0000000001234567", "83..16+0000000000300000"});
  const std::string station = Words({"*110001+00000000000000S1", "84..16+1", "86..16+0000000000250000"});
  // The fixed seed lets a failing round be repeated with the same standard library; another
  // library may draw other numbers from it.
  std::mt19937 random(7);
  // Both ends are included: pick(0, 2) gives 0, 1 or 2.
  auto pick = [&](std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(random);
  };
  TempDir dir;
  for (int round = 0; round < 12; ++round) {
    std::string bytes;
    // At least three buffers of bytes, so that lines run across the places where the buffer is
    // filled again.
    while (bytes.size() < 3 * LineReader::kBufferSize) {
      switch (pick(0, 5)) {
        case 0: bytes += station; break;
        case 1: bytes += measurement; break;
        // One time in three the filler is from two bytes shorter to two bytes longer than the
        // buffer, which moves the line end behind it across the buffer's edge. Otherwise it has 0
        // to 64 bytes.
        case 2: bytes += std::string(pick(0, 2) ? pick(0, 64) : LineReader::kBufferSize + pick(0, 4) - 2, 'x'); break;
        case 3: bytes += '\r'; break;
        default: bytes += measurement.substr(0, pick(0, measurement.size())); break;
      }
      // Three line ends in four are CR LF. Behind the single CR of case 3 this makes CR CR LF or a
      // plain CR LF.
      bytes += pick(0, 3) ? "\r\n" : "\n";
    }
    // In rounds 0, 3, 6 and 9 a Ctrl-Z lands anywhere, also between a CR and its LF, and ends the
    // data there.
    if (round % 3 == 0) bytes.insert(pick(0, bytes.size()), 1, '\x1a');
    // Every second round loses up to two bytes at the end, which can leave the last line without
    // its LF or without any line end.
    if (round % 2 == 0) bytes.resize(bytes.size() - pick(0, 2));
    SCOPED_TRACE("round " + std::to_string(round));
    std::string out;
    ASSERT_EQ(ConvertBytes(dir, bytes, out), ConvertDone);
    const std::string expected = ConvertPlainly(bytes);
    // Two empty results would agree without showing anything, for example if the Ctrl-Z came
    // before the first measurement.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(out, expected);
  }
}

// The 31. word stands behind three buffers of filler, so its value, 1234567 read as 12.3457,
// reaches the data line only if the whole line is kept together. A line cut at the buffer's edge
// would give 0.0000 there.
TEST(ConvertFile, OneLongLineIsOneLine) {
  const std::string line = Words({"*110002+0000000000000007", "21.324+0000000012345678"}) +
                           std::string(3 * LineReader::kBufferSize, 'x') + " 31..00+0000000001234567 \r\n";
  TempDir dir;
  std::string out;
  EXPECT_EQ(ConvertBytes(dir, line, out), ConvertDone);
  EXPECT_EQ(out, "7,123.4568,0.0000,12.3457,0.0000,0.0000\r\n");
}

// The new data is shorter than the old, here empty, so nothing of the 10000 old bytes may remain
// behind it.
TEST(ConvertFile, OverwritesAnExistingDataFile) {
  TempDir dir;
  WriteBytes(dir / "out.txt", std::string(10000, 'o'));
  std::string out;
  EXPECT_EQ(ConvertBytes(dir, "", out), ConvertDone);
  EXPECT_EQ(out, "");
}

TEST(ConvertFile, WorksWithUtf8Names) {
  TempDir dir;
  // A u8 literal tells fs::path that the bytes are UTF-8. A plain char literal would be read in
  // the system's code page on Windows and could name another file.
  const fs::path input = dir / fs::path(u8"测站 1.gsi");
  fs::copy_file(kSample, input);
  EXPECT_EQ(ConvertFile(input, dir / fs::path(u8"数据 1.txt")), ConvertDone);
  EXPECT_EQ(ReadBytes(dir / fs::path(u8"数据 1.txt")), ReadBytes(kSampleExpected));
}

TEST(ConvertFile, RefusesWhatCannotBeOpenedAndKeepsTheDataFile) {
  const std::string kept = "earlier data\r\n";
  const struct {
    const char* name;
    const char* input;  // relative to the test folder
    const char* output;
    ConvertResult result;
    std::error_code error;
  } cases[] = {
      {"missing input", "missing.gsi", "out.txt", ConvertInputNotOpened,
       std::make_error_code(std::errc::no_such_file_or_directory)},
      {"folder as input", "folder", "out.txt", ConvertInputNotOpened, std::make_error_code(std::errc::is_a_directory)},
      {"locked input", "locked.gsi", "out.txt", ConvertInputNotOpened, OpenRefusal::InUseByProgram},
      {"output in a missing folder", "in.gsi", "missing/out.txt", ConvertOutputNotOpened,
       std::make_error_code(std::errc::no_such_file_or_directory)},
      {"folder as output", "in.gsi", "folder", ConvertOutputNotOpened, std::make_error_code(std::errc::is_a_directory)},
      {"input as output", "in.gsi", "in.gsi", ConvertOutputNotOpened, OpenRefusal::SameAsInput},
      {"input as output by another path", "in.gsi", "folder/../in.gsi", ConvertOutputNotOpened,
       OpenRefusal::SameAsInput},
      {"symbolic link to the input", "in.gsi", "symlink.txt", ConvertOutputNotOpened, OpenRefusal::SameAsInput},
      {"hard link to the input", "in.gsi", "hardlink.txt", ConvertOutputNotOpened, OpenRefusal::SameAsInput},
      {"locked output", "in.gsi", "locked.txt", ConvertOutputNotOpened, OpenRefusal::InUseByProgram},
      {"output another run is writing", "in.gsi", "out.txt", ConvertOutputNotOpened, OpenRefusal::InUseByConversion},
      {"new name another run is writing", "in.gsi", "new.txt", ConvertOutputNotOpened, OpenRefusal::InUseByConversion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new folder with all the files, so that no case depends on what an earlier
    // one left.
    TempDir dir;
    const std::string sample = ReadBytes(kSample);
    WriteBytes(dir / "in.gsi", sample);
    WriteBytes(dir / "locked.gsi", sample);
    WriteBytes(dir / "out.txt", kept);
    WriteBytes(dir / "locked.txt", kept);
    fs::create_directory(dir / "folder");
    // Not every system lets everyone make links: such cases are left out there.
    std::error_code noLink;
    fs::create_symlink(dir / "in.gsi", dir / "symlink.txt", noLink);
    fs::create_hard_link(dir / "in.gsi", dir / "hardlink.txt", noLink);
    // Both link names end in "link.txt". The file is looked for because the second call above
    // overwrites the error code of the first.
    if (std::string_view(c.output).ends_with("link.txt") && !fs::exists(dir / c.output)) {
      std::printf("skipped \"%s\": this system made no such link here\n", c.name);
      continue;
    }
    std::error_code error;
    {
      // The locks are held only within this block. On Windows they shut out every other reader, so
      // they must be gone before locked.txt is read below.
      const ForeignLock inputLock(dir / "locked.gsi");
      const ForeignLock outputLock(dir / "locked.txt");
      // Another run holds the lock of the name it writes.
      const bool otherRun = c.error == OpenRefusal::InUseByConversion;
      // For out.txt this is ".out.txt.kestrova-lock", which must stay the name that a run itself
      // locks. In the other cases the file is not created, and a missing file is not held.
      const ForeignLock runLock(dir / (std::string(".") + c.output + ".kestrova-lock"), otherRun);
      EXPECT_EQ(ConvertFile(dir / c.input, dir / c.output, &error), c.result);
    }
    EXPECT_EQ(error, c.error) << error.message();
    EXPECT_EQ(ReadBytes(dir / "in.gsi"), sample);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), kept);
    EXPECT_EQ(ReadBytes(dir / "locked.txt"), kept);
    // A refused run makes neither the missing folder nor a new data file.
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_FALSE(fs::exists(dir / "new.txt"));
  }
}

// A file another run holds, under any name, is told from one another program
// holds: the GSI file of a run, and a hard link of its data file.
TEST(ConvertFile, AnotherRunIsToldFromAnotherProgram) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  fs::copy_file(kSample, dir / "other.gsi");
  WriteBytes(dir / "out.txt", "earlier data\r\n");
  std::error_code noLink;
  fs::create_hard_link(dir / "out.txt", dir / "hardlink.txt", noLink);
  // Holds its files until the end of the test, so each ConvertFile call below meets a run that is
  // still open.
  RunFiles running;
  std::error_code error;
  ASSERT_EQ(OpenRunFiles(dir / "in.gsi", dir / "out.txt", running, error), ConvertDone);
  EXPECT_EQ(ConvertFile(dir / "in.gsi", dir / "new.txt", &error), ConvertInputNotOpened);
  EXPECT_EQ(error, OpenRefusal::InUseByConversion) << error.message();
  if (!noLink) {
    // The hard link has a name that no run has locked, so the other run can be recognized only by
    // the file itself. The input is other.gsi because in.gsi would be refused first.
    EXPECT_EQ(ConvertFile(dir / "other.gsi", dir / "hardlink.txt", &error), ConvertOutputNotOpened);
    EXPECT_EQ(error, OpenRefusal::InUseByConversion) << error.message();
  }
  // On POSIX this waits until the lock is free, so it relies on the refused run above having let
  // other.gsi go.
  const ForeignLock program(dir / "other.gsi");
  EXPECT_EQ(ConvertFile(dir / "other.gsi", dir / "new.txt", &error), ConvertInputNotOpened);
  EXPECT_EQ(error, OpenRefusal::InUseByProgram) << error.message();
}

// A run writes in the folder it opened. Where the folder is renamed meanwhile,
// the data follows it (POSIX systems) or the run fails (where the system can
// only name the file by its path, and did not keep the folder from moving, as
// Wine): a new folder of the old name never gets the data, nothing is left
// behind, and a data file of the moved folder keeps its content.
TEST(ConvertOpened, TheDataFileStaysWithItsFolder) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  fs::create_directory(dir / "site");
  WriteBytes(dir / "site/out.txt", "earlier data\r\n");
  RunFiles files;
  std::error_code error;
  ASSERT_EQ(OpenRunFiles(dir / "in.gsi", dir / "site/out.txt", files, error), ConvertDone);
  std::error_code notRenamed;
  fs::rename(dir / "site", dir / "moved", notRenamed);
  // The system kept the folder from moving, so the run must finish in place as usual.
  if (notRenamed) {
    ConvertOpened(files);
    EXPECT_EQ(ReadBytes(dir / "site/out.txt"), ReadBytes(kSampleExpected));
    return;
  }
  // A run that went by the old path would now write into this folder, which the last line of the
  // test expects to be empty.
  fs::create_directory(dir / "site");
  try {
    ConvertOpened(files);
    EXPECT_EQ(ReadBytes(dir / "moved/out.txt"), ReadBytes(kSampleExpected));
    EXPECT_EQ(Entries(dir / "moved"), std::vector<std::string>{"out.txt"});
  } catch (const FileError& failure) {
    EXPECT_EQ(failure.Reason(), "its folder was moved or renamed during the conversion");
    // Drops what the failed run still holds before the folders are looked at.
    files = {};
    // Wine cannot remove the run's own files from a moved folder: only the data file is checked.
    EXPECT_EQ(ReadBytes(dir / "moved/out.txt"), "earlier data\r\n");
  }
  EXPECT_TRUE(fs::is_empty(dir / "site"));
}

// A finished run lets both files and the name go: the same data file again, and
// the data file as the next run's input, are no "in use"; no lock or new file is
// left beside them.
TEST(ConvertFile, ReleasesItsLocks) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  ASSERT_EQ(ConvertFile(dir / "in.gsi", dir / "out.txt"), ConvertDone);
  EXPECT_EQ(ConvertFile(dir / "in.gsi", dir / "out.txt"), ConvertDone);
  // The data file becomes an input here, which would be refused if the run that wrote it still
  // held it.
  EXPECT_EQ(ConvertFile(dir / "out.txt", dir / "again.txt"), ConvertDone);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), ReadBytes(kSampleExpected));
  EXPECT_EQ(ReadBytes(dir / "again.txt"), "");  // data lines hold no measurement block
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"again.txt", "in.gsi", "out.txt"}));
}

TEST(ConvertFile, ALineTooLongKeepsTheDataFile) {
  TempDir dir;
  WriteBytes(dir / "in.gsi", ReadBytes(kSample) + std::string(LineReader::kMaxLineLength + 1, 'x'));
  WriteBytes(dir / "out.txt", "earlier data\r\n");
  const auto error = FileErrorOf([&] { ConvertFile(dir / "in.gsi", dir / "out.txt"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Side(), FileSide::Input);
  EXPECT_EQ(error->Cause(), FileErrorCause::Generic);
  EXPECT_EQ(error->Reason(), "line 13 is longer than 16777216 bytes: not a GSI file");
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"in.gsi", "out.txt"}));
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
}

// A used-up quota counts as a full disk, but a file-size limit (EFBIG) does not. The errors are
// built from their codes, without touching a file, and the system's own text must come through as
// the reason.
TEST(FileError, OnlyANoSpaceErrorIsDiskFull) {
  const struct {
    int error;
    FileErrorCause cause;
    const char* text;
  } cases[] = {
      {ENOSPC, FileErrorCause::DiskFull, "Disk full while accessing out.txt."},
#ifdef EDQUOT  // not on Windows
      {EDQUOT, FileErrorCause::DiskFull, "Disk full while accessing out.txt."},
#endif
      {EFBIG, FileErrorCause::Generic, "An unknown error occurred while accessing out.txt."},
      {EBADF, FileErrorCause::Generic, "An unknown error occurred while accessing out.txt."},
      {EPIPE, FileErrorCause::Generic, "An unknown error occurred while accessing out.txt."},
      {EIO, FileErrorCause::Generic, "An unknown error occurred while accessing out.txt."},
  };
  for (const auto& c : cases) {
    const FileError error(FileSide::Output, std::error_code(c.error, std::generic_category()), "out.txt");
    EXPECT_EQ(error.Cause(), c.cause) << c.text;
    EXPECT_STREQ(error.what(), c.text);
    EXPECT_EQ(error.Reason(), std::strerror(c.error));
  }
}

}  // namespace
}  // namespace kestrova
