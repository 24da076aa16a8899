#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <thread>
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

// Runs a shell command; the exit status, or 128 + the signal that ended it.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs a shell command and returns what it printed.
std::string ShellOutput(const std::string& command, int& status) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  status = pipe ? WEXITSTATUS(pclose(pipe)) : -1;
  return out;
}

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
      {{"-q", "-v", "a.gsi"}, "-q and -v exclude each other"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunWith(c.args);
    EXPECT_EQ(run.status, kExitUsage) << c.reason;
    EXPECT_EQ(run.err, std::string("kestrova-convert: ") + c.reason +
                           "\nTry 'kestrova-convert --help' for more information.\n");
  }
}

TEST(KestrovaConvert, HelpThatCannotBeWrittenIsAFailure) {
  for (const char* option : {"--help", "--version"}) {
    int status = 0;
    const std::string err =
        ShellOutput(std::string("'" KESTROVA_CONVERT "' ") + option + " 2>&1 >/dev/full", status);
    EXPECT_EQ(status, kExitReadWriteFailed) << option;
    EXPECT_EQ(err, "kestrova-convert: standard output: cannot write: No space left on device\n");
  }
}

TEST(KestrovaConvert, HelpAndVersion) {
  const Outcome help = RunWith({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: kestrova-convert [-q|-v] [--units] INPUT [OUTPUT]"), std::string::npos);
  EXPECT_NE(help.out.find("--units"), std::string::npos);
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
  fs::create_symlink("loop", dir / "loop");
  std::string longPath;
  for (int i = 0; i < 300; ++i) longPath += "no-folder/../";  // 3,900 bytes, relative
  longPath += "out.txt";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{missing, (dir / "out.txt").string()}, kExitInputNotOpened,
       "kestrova-convert: " + missing + ": cannot open the GSI file: No such file or directory\n"},
      {{kSample.string(), (dir / "no/out.txt").string()}, kExitOutputNotOpened,
       "kestrova-convert: " + (dir / "no/out.txt").string() + ": cannot create the data file: No such file or directory\n"},
      {{kSample.string(), "/dev/full"}, kExitReadWriteFailed,
       "kestrova-convert: /dev/full: cannot write the data file: No space left on device\n"},
      {{"/proc/self/mem", (dir / "mem.txt").string()}, kExitReadWriteFailed,
       "kestrova-convert: /proc/self/mem: cannot read the GSI file: Input/output error\n"},
      {{kSample.string(), (dir / "loop/out.txt").string()}, kExitOutputNotOpened,
       "kestrova-convert: " + (dir / "loop/out.txt").string() +
           ": cannot create the data file: Too many levels of symbolic links\n"},
      {{kSample.string(), longPath}, kExitOutputNotOpened,
       "kestrova-convert: " + longPath + ": cannot create the data file: No such file or directory\n"},
      {{"-d", dir.Path().string(), longPath + ".gsi"}, kExitInputNotOpened,
       "kestrova-convert: " + longPath + ".gsi: cannot open the GSI file: No such file or directory\n"},
      {{kSample.string(), longPath + std::string(300, 'x')}, kExitOutputNotOpened,
       "kestrova-convert: " + longPath + std::string(300, 'x') + ": cannot create the data file: File name too long\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunWith(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
  EXPECT_FALSE(fs::exists(dir / "mem.txt")) << "a failed run creates no data file";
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

TEST(KestrovaConvert, WarnsOfFindingsAndConvertsInTheFileUnitsOnRequest) {
  TempDir dir;
  // Slope distance in mm, no word 83.
  WriteBytes(dir / "mm.gsi", "*110002+00000000GDEM5415 21.024+0000000003545100 22.024+0000000009117510 "
                             "31...0+0000000000013825 \n");
  const std::string input = (dir / "mm.gsi").string();
  const std::string warnings =
      "kestrova-convert: " + input +
      ": warning: word 31 (slope distance) is in unit 0 (metres to 1 mm) on 1 line: its values are written 100 "
      "times too small; --units converts in the file's own units\n"
      "kestrova-convert: " + input + ": warning: 1 data line has no word 83 (point elevation): column 6 is minus the "
      "station height\n";
  const std::string summary =
      "kestrova-convert: " + input +
      ": summary: 1 line, 0 station lines, 1 measurement line, 1 data line written, 0 dropped without slope "
      "distance, 0 without point word, 1 without word 83, 0 GSI-8 blocks; units: 21:4 x1, 22:4 x1, 31:0 x1\n";
  const struct {
    std::vector<std::string> options;
    std::string err;
    const char* data;
  } cases[] = {
      {{}, warnings, "GDEM5415,35.4510,91.1751,0.1383,0.0000,0.0000\r\n"},
      {{"-q"}, "", "GDEM5415,35.4510,91.1751,0.1383,0.0000,0.0000\r\n"},
      {{"-v"}, summary + warnings, "GDEM5415,35.4510,91.1751,0.1383,0.0000,0.0000\r\n"},
      {{"--units"},
       "kestrova-convert: " + input + ": warning: 1 data line has no word 83 (point elevation): column 6 is minus "
       "the station height\n",
       "GDEM5415,35.4510,91.1751,13.8250,0.0000,0.0000\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back(input);
    const Outcome run = RunWith(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(ReadBytes(dir / "mm.txt"), c.data);
  }
  EXPECT_EQ(RunWith({kSample.string(), (dir / "sample.txt").string()}).err, "") << "a clean file has no warning";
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

TEST(KestrovaConvert, AFolderTheUserCannotEnterIsNamed) {
  if (geteuid() != 0 || Shell("command -v setpriv > /dev/null") != 0) {
    GTEST_SKIP() << "needs root and setpriv to run as an ordinary user";
  }
  TempDir dir;
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::copy_file(kSample, dir / "in.gsi");
  fs::permissions(dir / "in.gsi", fs::perms::others_read, fs::perm_options::add);
  fs::create_directory(dir / "closed");
  fs::permissions(dir / "closed", fs::perms::none);
  int status = 0;
  const std::string err = ShellOutput("setpriv --reuid=65534 --regid=65534 --clear-groups '" KESTROVA_CONVERT "' '" +
                                          (dir / "in.gsi").string() + "' '" + (dir / "closed/out.txt").string() +
                                          "' 2>&1",
                                      status);
  EXPECT_EQ(status, kExitOutputNotOpened);
  EXPECT_EQ(err, "kestrova-convert: " + (dir / "closed/out.txt").string() +
                     ": cannot create the data file: Permission denied\n");
}

// A conversion ended by a signal leaves the data file as it was and no temporary file.
TEST(KestrovaConvert, ASignalLeavesTheDataFileAsItWas) {
  const std::string sample = ReadBytes(kSample);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir dir;
    WriteBytes(dir / "out.txt", "earlier data\r\n");
    int feed[2];
    ASSERT_EQ(pipe(feed), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dup2(feed[0], STDIN_FILENO);
      close(feed[0]);
      close(feed[1]);
      std::signal(signal, SIG_DFL);
      const std::string out = (dir / "out.txt").string();
      execl(KESTROVA_CONVERT, "kestrova-convert", "-", out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(feed[0]);
    // The conversion is under way once its temporary file exists and lines arrive.
    const auto converting = [&] {
      for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (entry.path().filename() != "out.txt") return true;
      }
      return false;
    };
    for (int wait = 0; wait < 1000 && !converting(); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(converting());
    for (int i = 0; i < 100; ++i) ASSERT_EQ(write(feed[1], sample.data(), sample.size()), static_cast<ssize_t>(sample.size()));
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    close(feed[1]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
    EXPECT_FALSE(converting()) << "a temporary file is left";
  }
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
