#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "convert_command.h"
#include "temp_dir.h"

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const fs::path kSample = fs::path(KESTROVA_SOURCE_DIR) / "samples/kestrova-sample.gsi";
const std::string kExpected = ReadBytes(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/kestrova-sample.expected.txt");

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunWith(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunConvert(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(KestrovaConvert, BadUsageIsStatus64WithAReason) {
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{}, "no input file"},
      {{"-x", "a.gsi"}, "unknown option -x"},
      {{"a.gsi", "-d"}, "-d needs a folder"},
      {{"-d", "x", "-d", "y", "a.gsi"}, "-d given twice"},
      {{"a.gsi", "b.txt", "c.txt"}, "several input files need -d DIR"},
      {{"-d", "out", "-"}, "-d cannot be used with standard input"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunWith(c.args);
    EXPECT_EQ(run.status, kExitUsage) << c.reason;
    EXPECT_EQ(run.err, std::string("kestrova-convert: ") + c.reason +
                           "\nTry 'kestrova-convert --help' for more information.\n");
  }
}

TEST(KestrovaConvert, HelpAndVersion) {
  const Outcome help = RunWith({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: kestrova-convert INPUT [OUTPUT]"), std::string::npos);
  EXPECT_NE(help.out.find("74  reading or writing failed"), std::string::npos);
  const Outcome version = RunWith({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kestrova-convert " KESTROVA_VERSION_TEXT "\n");
}

TEST(KestrovaConvert, DefaultOutputReplacesTheExtension) {
  TempDir dir;
  fs::copy_file(kSample, dir / "site.gsi");
  const Outcome run = RunWith({(dir / "site.gsi").string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(dir / "site.txt"), kExpected);

  // A ".txt" input would be its own output: refused, the file stays.
  fs::copy_file(kSample, dir / "raw.txt");
  const Outcome same = RunWith({(dir / "raw.txt").string()});
  EXPECT_EQ(same.status, kExitOutputNotOpened);
  EXPECT_EQ(same.err, "kestrova-convert: " + (dir / "raw.txt").string() +
                          ": cannot create the data file: is the same file as the input\n");
  EXPECT_EQ(ReadBytes(dir / "raw.txt"), ReadBytes(kSample));
}

TEST(KestrovaConvert, FailuresNameTheFileAndTheReason) {
  TempDir dir;
  const std::string missing = (dir / "missing.gsi").string();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{missing, (dir / "out.txt").string()}, kExitInputNotOpened,
       "kestrova-convert: " + missing + ": cannot open the GSI file: No such file or directory\n"},
      {{kSample.string(), (dir / "no/out.txt").string()}, kExitOutputNotOpened,
       "kestrova-convert: " + (dir / "no/out.txt").string() + ": cannot create the data file: No such file or directory\n"},
      {{kSample.string(), "/dev/full"}, kExitReadWriteFailed, "kestrova-convert: Disk full while accessing /dev/full.\n"},
      {{"/proc/self/mem", (dir / "mem.txt").string()}, kExitReadWriteFailed,
       "kestrova-convert: An unknown error occurred while accessing /proc/self/mem.\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunWith(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST(KestrovaConvert, FolderModeGoesOnPastAFailedFile) {
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "in/other");
  fs::create_directory(dir / "out");
  fs::copy_file(kSample, dir / "in/a.gsi");
  fs::copy_file(kSample, dir / "in/c.GSI");
  fs::copy_file(kSample, dir / "in/other/a.gsi");
  const std::string missing = (dir / "in/b.gsi").string();
  const Outcome run = RunWith({"-d", (dir / "out").string(), (dir / "in/a.gsi").string(), missing,
                           (dir / "in/c.GSI").string(), (dir / "in/other/a.gsi").string()});
  EXPECT_EQ(run.status, kExitInputNotOpened);  // the first failure decides
  EXPECT_EQ(run.err, "kestrova-convert: " + missing + ": cannot open the GSI file: No such file or directory\n" +
                         "kestrova-convert: " + (dir / "out/a.txt").string() +
                         ": cannot create the data file: File exists (written for an earlier input)\n");
  EXPECT_EQ(ReadBytes(dir / "out/a.txt"), kExpected);
  EXPECT_EQ(ReadBytes(dir / "out/c.txt"), kExpected);
}

// The real program in a shell pipe: standard input to standard output.
TEST(KestrovaConvert, WorksInAPipe) {
  const std::string command = std::string("cat '") + kSample.string() + "' | '" KESTROVA_CONVERT "' - -";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(out, kExpected);
}

TEST(KestrovaConvert, RefusesStandardOutputThatIsTheInput) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  const std::string command = "'" KESTROVA_CONVERT "' '" + (dir / "in.gsi").string() + "' - >> '" +
                              (dir / "in.gsi").string() + "' 2>/dev/null";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), kExitOutputNotOpened);
  EXPECT_EQ(ReadBytes(dir / "in.gsi"), ReadBytes(kSample));
}

}  // namespace
}  // namespace kestrova::cli
