// Failures that only a POSIX system lets a test bring about: a read error from
// /proc/self/mem, a full /dev/full, a file-size limit part way, links and modes.

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrova/kestrova.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::kSample;
using test::kSampleExpected;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(ConvertFile, ReadFailureIsAGenericFileError) {
  TempDir dir;
  // Reading this process's own memory at address 0 fails with EIO.
  try {
    ConvertFile("/proc/self/mem", dir / "out.txt");
    FAIL() << "no file error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Cause(), FileErrorCause::Generic);
    EXPECT_EQ(error.Path(), "/proc/self/mem");
    EXPECT_STREQ(error.what(), "An unknown error occurred while accessing /proc/self/mem.");
    EXPECT_EQ(error.Reason(), "Input/output error");
  }
}

TEST(ConvertFile, WriteFailureIsADiskFullFileError) {
  try {
    ConvertFile(kSample, "/dev/full");
    FAIL() << "no file error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Cause(), FileErrorCause::DiskFull);
    EXPECT_STREQ(error.what(), "Disk full while accessing /dev/full.");
  }
}

// A file size limit makes writing fail part way through, as a full disk would.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) : m_handler(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit limited = m_saved;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    signal(SIGXFSZ, m_handler);
  }

private:
  rlimit m_saved{};
  sighandler_t m_handler;
};

TEST(ConvertFile, AFailedRunLeavesTheDataFileAsItWas) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += ReadBytes(kSample);
  const struct {
    const char* name;
    bool existing;  // whether out.txt is there before the run
    std::string input;
    std::string reason;
  } cases[] = {
      {"write failure onto an existing file", true, big, "File too large"},
      {"write failure onto a new name", false, big, "File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "in.gsi", c.input);
    if (c.existing) WriteBytes(dir / "out.txt", "earlier data\r\n");
    const std::vector<std::string> before = Entries(dir.Path());
    try {
      const FileSizeLimit limit(300000);
      ConvertFile(dir / "in.gsi", dir / "out.txt");
      ADD_FAILURE() << "no file error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.Cause(), FileErrorCause::Generic);
      EXPECT_EQ(error.Reason(), c.reason);
    }
    EXPECT_EQ(Entries(dir.Path()), before);
    if (c.existing) {
      EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
    }
  }
}

TEST(ConvertFile, ReplacesTheDataFileKeepingLinksAndPermissions) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  const std::string expected = ReadBytes(kSampleExpected);
  WriteBytes(dir / "out.txt", "earlier data\r\n");
  fs::permissions(dir / "out.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_hard_link(dir / "out.txt", dir / "hard.txt");
  WriteBytes(dir / "target.txt", "earlier target\r\n");
  fs::create_symlink("target.txt", dir / "link.txt");

  ASSERT_EQ(ConvertFile(dir / "in.gsi", dir / "out.txt"), ConvertDone);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), expected);
  EXPECT_EQ(fs::status(dir / "out.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ReadBytes(dir / "hard.txt"), "earlier data\r\n") << "another hard link keeps the old file";

  ASSERT_EQ(ConvertFile(dir / "in.gsi", dir / "link.txt"), ConvertDone);
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt")) << "the link stays";
  EXPECT_EQ(ReadBytes(dir / "target.txt"), expected) << "the file it points to is replaced";
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"hard.txt", "in.gsi", "link.txt", "out.txt", "target.txt"}));
}

}  // namespace
}  // namespace kestrova
