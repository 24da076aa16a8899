// Failures that only a POSIX system lets a test bring about: a read error from
// /proc/self/mem, a full /dev/full, a file-size limit part way, links and modes.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "file_error_of.h"
#include "kestrova/kestrova.h"
#include "opened_run.h"
#include "posix_acl.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::FileErrorOf;
using test::kSample;
using test::kSampleExpected;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(ConvertFile, ReadFailureIsAGenericFileError) {
  TempDir dir;
  // Reading this process's own memory at address 0 fails with EIO.
  const auto error = FileErrorOf([&] { ConvertFile("/proc/self/mem", dir / "out.txt"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Side(), FileSide::Input);
  EXPECT_EQ(error->Cause(), FileErrorCause::Generic);
  EXPECT_EQ(error->Path(), "/proc/self/mem");
  EXPECT_STREQ(error->what(), "An unknown error occurred while accessing /proc/self/mem.");
  EXPECT_EQ(error->Reason(), "Input/output error");
}

// Devices are read and written without a lock: a lock on /dev/zero or a terminal
// would shut out every other process that uses it.
TEST(ConvertFile, LocksNoDevice) {
  TempDir dir;
  const int held = open("/dev/null", O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(ConvertFile("/dev/null", dir / "out.txt"), ConvertDone) << "a device another process holds";
  EXPECT_EQ(ConvertFile(test::CopyInto(dir.Path(), kSample), "/dev/null"), ConvertDone);
  close(held);
}

TEST(ConvertFile, WriteFailureIsADiskFullFileError) {
  TempDir dir;
  const fs::path sample = test::CopyInto(dir.Path(), kSample);
  const auto error = FileErrorOf([&] { ConvertFile(sample, "/dev/full"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Side(), FileSide::Output);
  EXPECT_EQ(error->Cause(), FileErrorCause::DiskFull);
  EXPECT_STREQ(error->what(), "Disk full while accessing /dev/full.");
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

// A file-size limit part way: an existing data file keeps its content, a new name
// is not created, and nothing else is left in the folder.
TEST(ConvertFile, AFailedRunLeavesTheDataFileAsItWas) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += ReadBytes(kSample);
  for (const bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "onto an existing file" : "onto a new name");
    TempDir dir;
    WriteBytes(dir / "in.gsi", big);
    if (existing) WriteBytes(dir / "out.txt", "earlier data\r\n");
    const std::vector<std::string> before = Entries(dir.Path());
    const auto error = FileErrorOf([&] {
      const FileSizeLimit limit(300000);
      ConvertFile(dir / "in.gsi", dir / "out.txt");
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Cause(), FileErrorCause::Generic);
    EXPECT_EQ(error->Reason(), "File too large");
    EXPECT_EQ(Entries(dir.Path()), before);
    if (existing) {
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

  // A chain of links whose last one names no file yet: that file is created.
  fs::create_directory(dir / "sub");
  fs::create_symlink("chain2.txt", dir / "chain1.txt");
  fs::create_symlink("sub/chain3.txt", dir / "chain2.txt");
  fs::create_symlink("final.txt", dir / "sub/chain3.txt");
  ASSERT_EQ(ConvertFile(dir / "in.gsi", dir / "chain1.txt"), ConvertDone);
  EXPECT_TRUE(fs::is_symlink(dir / "chain1.txt") && fs::is_symlink(dir / "chain2.txt") &&
              fs::is_symlink(dir / "sub/chain3.txt"));
  EXPECT_EQ(ReadBytes(dir / "sub/final.txt"), expected);
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"chain1.txt", "chain2.txt", "hard.txt", "in.gsi", "link.txt",
                                                           "out.txt", "sub", "target.txt"}));
  EXPECT_EQ(Entries(dir / "sub"), (std::vector<std::string>{"chain3.txt", "final.txt"}));
}

std::string Attribute(const fs::path& path, const char* name) {
  char value[256];
  const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(size));
}

TEST(ConvertFile, ReplacementKeepsExtendedAttributesAndTheAcl) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  WriteBytes(dir / "out.txt", "earlier data\r\n");
  const std::string acl = test::AccessAcl(1234, 4);
  if (setxattr((dir / "out.txt").c_str(), "user.survey", "site 7", 6, 0) != 0 ||
      setxattr((dir / "out.txt").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no extended attributes or ACLs";
  }
  const auto mode = fs::status(dir / "out.txt").permissions();
  ASSERT_EQ(ConvertFile(dir / "in.gsi", dir / "out.txt"), ConvertDone);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), ReadBytes(kSampleExpected));
  EXPECT_EQ(Attribute(dir / "out.txt", "user.survey"), "site 7");
  EXPECT_EQ(Attribute(dir / "out.txt", "system.posix_acl_access"), acl);
  EXPECT_EQ(fs::status(dir / "out.txt").permissions(), mode);
}

// Another program may write a locked GSI file all the same, or put another file
// under its name: what the run read is then not the file, and the data file stays.
TEST(ConvertOpened, AGsiFileChangedDuringTheRunFailsIt) {
  const std::string sample = ReadBytes(kSample);
  const struct {
    const char* name;
    std::function<void(const fs::path&)> change;
  } cases[] = {
      {"truncated", [](const fs::path& in) { fs::resize_file(in, 100); }},
      {"grown", [&](const fs::path& in) { WriteBytes(in, sample + sample); }},
      {"replaced",
       [&](const fs::path& in) {
         WriteBytes(in.parent_path() / "other.gsi", sample);
         fs::rename(in.parent_path() / "other.gsi", in);
       }},
      {"removed", [](const fs::path& in) { fs::remove(in); }},
      // As copy tools that keep time stamps do: only the change time shows it.
      {"rewritten with its time put back",
       [&](const fs::path& in) {
         const auto time = fs::last_write_time(in);
         WriteBytes(in, std::string(sample.size(), 'x'));
         fs::last_write_time(in, time);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir / "in.gsi", sample);
    WriteBytes(dir / "out.txt", "earlier data\r\n");
    RunFiles files;
    std::error_code error;
    ASSERT_EQ(OpenRunFiles(dir / "in.gsi", dir / "out.txt", files, error), ConvertDone);
    c.change(dir / "in.gsi");
    const auto failure = FileErrorOf([&] { ConvertOpened(files); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Side(), FileSide::Input);
    EXPECT_EQ(failure->Path(), dir / "in.gsi");
    EXPECT_EQ(failure->Reason(), "changed during the conversion");
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
  }
}

}  // namespace
}  // namespace kestrova
