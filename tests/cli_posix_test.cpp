// kestrova-convert as a POSIX user meets it: pipes, signals, devices that fail,
// folders that cannot be entered, symbolic link loops, very long paths.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "convert_command.h"
#include "run_convert.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::RunWith;
using kestrova::test::kSample;
using kestrova::test::ReadBytes;
using kestrova::test::TempDir;
using kestrova::test::WriteBytes;

const std::string kExpected = ReadBytes(kestrova::test::kSampleExpected);

// The exit status of a finished shell, or 128 + the signal that ended it.
int ExitStatus(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

// Runs a shell command; its exit status.
int Shell(const std::string& command) { return ExitStatus(std::system(command.c_str())); }

// Runs a shell command and returns what it printed; `status` is its exit status
// (-1 when it could not be started).
std::string ShellOutput(const std::string& command, int& status) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  status = pipe ? ExitStatus(pclose(pipe)) : -1;
  return out;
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

TEST(KestrovaConvert, SystemFailuresNameTheirReason) {
  TempDir dir;
  fs::create_symlink("loop", dir / "loop");
  std::string longPath;
  for (int i = 0; i < 300; ++i) longPath += "no-folder/../";  // 3,900 bytes, relative
  longPath += "out.txt";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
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
  EXPECT_FALSE(fs::exists(dir / "mem.txt")) << "a failed run creates no data file";
}

// The real program in a shell pipe: standard input to standard output.
TEST(KestrovaConvert, WorksInAPipe) {
  int status = -1;
  const std::string out = ShellOutput(std::string("cat '") + kSample.string() + "' | '" KESTROVA_CONVERT "' - -", status);
  EXPECT_EQ(status, 0);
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
  EXPECT_EQ(Shell(command), kExitOutputNotOpened);
  EXPECT_EQ(ReadBytes(dir / "in.gsi"), ReadBytes(kSample));
}

}  // namespace
}  // namespace kestrova::cli
