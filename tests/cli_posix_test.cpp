// kestrova-convert as a POSIX user meets it: pipes, signals, devices that fail,
// folders that cannot be entered, symbolic link loops, very long paths.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli_failure_cases.h"
#include "convert_command.h"
#include "posix_acl.h"
#include "run_convert.h"
#include "shell.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;
using kestrova::test::kSample;
using kestrova::test::ReadBytes;
using kestrova::test::Replace;
using kestrova::test::TempDir;
using kestrova::test::WriteBytes;
using test::Outcome;
using test::RunWith;

const std::string kExpected = ReadBytes(kestrova::test::kSampleExpected);

using kestrova::test::ExitStatus;
using kestrova::test::kSanitized;
using kestrova::test::Shell;
using kestrova::test::ShellOutput;

}  // namespace

std::vector<test::FailureCase> test::SystemFailureCases(const TempDir& dir, const std::string& sample) {
  fs::create_symlink("loop", dir / "loop");
  std::string longPath;
  for (int i = 0; i < 300; ++i) longPath += "no-folder/../";  // 3,900 bytes, relative
  longPath += "out.txt";
  return {
      {{sample, "/dev/full"},
       kExitReadWriteFailed,
       "kestrova-convert: /dev/full: cannot write the data file: No space left on device\n"},
      {{"/proc/self/mem", (dir / "new.txt").string()},
       kExitReadWriteFailed,
       "kestrova-convert: /proc/self/mem: cannot read the GSI file: Input/output error\n"},
      {{sample, (dir / "loop/out.txt").string()},
       kExitOutputNotOpened,
       "kestrova-convert: " + (dir / "loop/out.txt").string() +
           ": cannot create the data file: Too many levels of symbolic links\n"},
      {{sample, longPath},
       kExitOutputNotOpened,
       "kestrova-convert: " + longPath + ": cannot create the data file: No such file or directory\n"},
      {{"-d", dir.Path().string(), longPath + ".gsi"},
       kExitInputNotOpened,
       "kestrova-convert: " + longPath + ".gsi: cannot open the GSI file: No such file or directory\n"},
      {{sample, (dir / std::string(300, 'x')).string()},
       kExitOutputNotOpened,
       "kestrova-convert: " + (dir / std::string(300, 'x')).string() +
           ": cannot create the data file: File name too long\n"},
  };
}

namespace {

// The real program in a shell pipe: standard input to standard output.
TEST(KestrovaConvert, WorksInAPipe) {
  int status = -1;
  const std::string out =
      ShellOutput(std::string("cat '") + kSample.string() + "' | '" KESTROVA_CONVERT "' - -", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, kExpected);
}

// Memory that runs out at any allocation of the process, from its start (static
// objects before main included), gives a status that says so, never an abort.
TEST(KestrovaConvert, MemoryRunningOutFromTheStartIsAStatus) {
  if (kSanitized) GTEST_SKIP() << "a sanitized program must load its runtime first";
  TempDir dir;
  fs::copy_file(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi", dir / "site.gsi");
  for (int failing = 0; failing < 150; ++failing) {
    SCOPED_TRACE("allocation " + std::to_string(failing) + " fails");
    int status = -1;
    const std::string err =
        ShellOutput("FAIL_ALLOCATION=" + std::to_string(failing) +
                        " LD_PRELOAD='" KESTROVA_ALLOCATION_SHIM "' '" KESTROVA_CONVERT "' -q --angles gon '" +
                        (dir / "site.gsi").string() + "' '" + (dir / "out.txt").string() + "' 2>&1",
                    status);
    // An opening that needed the memory fails as such (66, 73).
    ASSERT_TRUE(status == kExitConverted || status == kExitOutOfMemory || status == kExitReadWriteFailed ||
                status == kExitInputNotOpened || status == kExitOutputNotOpened)
        << status << err;
  }
}

// The plan is never written over the GSI file or the data file, whatever names
// reach them: the file a standard stream is (the GSI file read through standard
// input, redirected or opened for reading and writing; the data file written to
// standard output), a dangling link to the other's name either way. Refused
// before converting, like what cannot be opened (a closed standard output named
// as the plan): the GSI file whole, no data file written.
TEST(KestrovaConvert, ThePlanIsRefusedBeforeConverting) {
  TempDir dir;
  const std::string gsi = ReadBytes(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi");
  WriteBytes(dir / "site.gsi", gsi);
  const std::string site = (dir / "site.gsi").string(), out = (dir / "out.csv").string();
  const std::string convert = "'" KESTROVA_CONVERT "' -q --points csv --plot ";
  const std::string plan = (dir / "plan.svg").string();
  fs::create_symlink("later.csv", dir / "to-later.svg");
  fs::create_symlink("later.svg", dir / "to-later.csv");
  const std::string sameAsInput = "is the same file as the input", dataFile = "is the data file of this run";
  // Each command's messages on the captured output, then its own redirections.
  const struct {
    const char* name;
    std::string command;
    std::string reason;
  } cases[] = {
      {"read from standard input", convert + "'" + site + "' - '" + out + "' 2>&1 < '" + site + "'", sameAsInput},
      {"standard input by its name", convert + "/dev/stdin - '" + out + "' 2>&1 <> '" + site + "'", sameAsInput},
      {"the input named /dev/stdin", convert + "'" + site + "' /dev/stdin '" + out + "' 2>&1 < '" + site + "'",
       sameAsInput},
      {"written to standard output", convert + "'" + plan + "' '" + site + "' - 2>&1 > '" + plan + "'", dataFile},
      {"a dangling link to the data file",
       convert + "'" + (dir / "to-later.svg").string() + "' '" + site + "' '" + (dir / "later.csv").string() + "' 2>&1",
       dataFile},
      {"the data file a dangling link to the plan",
       convert + "'" + (dir / "later.svg").string() + "' '" + site + "' '" + (dir / "to-later.csv").string() + "' 2>&1",
       dataFile},
      {"a closed standard output", convert + "/dev/stdout '" + site + "' '" + out + "' 2>&1 >&-",
       "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int status = -1;
    const std::string err = ShellOutput(c.command, status);
    EXPECT_EQ(status, kExitOutputNotOpened) << err;
    EXPECT_NE(err.find("cannot create the plan: " + c.reason + "; nothing was converted"), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(dir / "site.gsi"), gsi);
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
    EXPECT_FALSE(fs::exists(dir / "later.csv"));
    EXPECT_FALSE(fs::exists(dir / "later.svg"));
  }
}

// The plan comes from the one reading of the input: a FIFO fed by another
// program gives its data file and its plan.
TEST(KestrovaConvert, PlotsWhatAFifoGives) {
  TempDir dir;
  const fs::path points = fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi";
  ASSERT_EQ(mkfifo((dir / "in.fifo").c_str(), 0600), 0);
  int status = -1;
  const std::string err =
      ShellOutput("cat '" + points.string() + "' > '" + (dir / "in.fifo").string() +
                      "' & timeout 20 '" KESTROVA_CONVERT "' -q --points csv --plot '" + (dir / "plan.svg").string() +
                      "' '" + (dir / "in.fifo").string() + "' '" + (dir / "out.csv").string() + "' 2>&1",
                  status);
  EXPECT_EQ(status, kExitConverted) << err;
  EXPECT_NE(ReadBytes(dir / "out.csv"), "");
  EXPECT_NE(ReadBytes(dir / "plan.svg").find("<title>S1 (STAKE): E 1000.0000"), std::string::npos);
}

// A control list that is a folder is named with the system's reason before any
// data file is written; one in a FIFO fed by another program is read as a file.
TEST(KestrovaConvert, AControlListIsReadAsTheSystemLetsIt) {
  TempDir dir;
  WriteBytes(dir / "site.gsi", ReadBytes(kSample));
  const std::string site = (dir / "site.gsi").string();
  const Outcome folder = RunWith({"--points", "csv", "--control", dir.Path().string(), site});
  EXPECT_EQ(folder.status, kExitInputNotOpened);
  EXPECT_EQ(folder.err,
            "kestrova-convert: " + dir.Path().string() + ": cannot read the control list: Is a directory\n");
  ASSERT_EQ(mkfifo((dir / "known.fifo").c_str(), 0600), 0);
  int status = -1;
  ShellOutput("printf 'A,1,2\\n' > '" + (dir / "known.fifo").string() +
                  "' & '" KESTROVA_CONVERT "' -q --points csv --control '" + (dir / "known.fifo").string() + "' '" +
                  site + "' -",
              status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(fs::exists(dir / "site.csv"));
}

// A drawing on standard output cannot have its extents and its codes' layers
// written over once known: it keeps the extents of an empty drawing and a table
// without those layers, and findings say so.
TEST(KestrovaConvert, ADrawingInAPipeKeepsTheEmptyExtents) {
  TempDir dir;  // a copy of its own: a run holds its GSI file, and other tests run at once
  fs::copy_file(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi", dir / "points.gsi");
  int status = -1;
  const std::string out = ShellOutput(std::string("'" KESTROVA_CONVERT "' --points dxf --station 0,0 '") +
                                          (dir / "points.gsi").string() + "' - 2>&1 | cat",
                                      status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("$EXTMIN\r\n10\r\n      100000000000000000000.0000\r\n"), std::string::npos);
  EXPECT_NE(out.find("warning: the drawing went to a stream and its header keeps the extents of an empty drawing"),
            std::string::npos);
  EXPECT_NE(out.find("warning: the drawing went to a stream: 1 layer of a code is not in its layer table"),
            std::string::npos);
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
  const std::string err =
      ShellOutput("setpriv --reuid=65534 --regid=65534 --clear-groups '" KESTROVA_CONVERT "' '" +
                      (dir / "in.gsi").string() + "' '" + (dir / "closed/out.txt").string() + "' 2>&1",
                  status);
  EXPECT_EQ(status, kExitOutputNotOpened);
  EXPECT_EQ(err, "kestrova-convert: " + (dir / "closed/out.txt").string() +
                     ": cannot create the data file: Permission denied\n");
}

// Runs kestrova-convert as user 1001 (groups 1001 and 2000) in `folder`; its
// exit status and standard error.
std::string ConvertAsAnotherUser(const fs::path& folder, const std::string& args, int& status) {
  return ShellOutput("cd '" + folder.string() +
                         "' && setpriv --reuid=1001 --regid=1001 --groups=2000 '" KESTROVA_CONVERT "' " + args +
                         " 2>&1",
                     status);
}

bool CanActAsAnotherUser() { return geteuid() == 0 && Shell("command -v setpriv > /dev/null") == 0; }

// A replacement that the final rename could not make is refused before any line
// is converted, naming what is in the way; the data file keeps its content.
TEST(KestrovaConvert, AReplacementThatCannotBeMadeIsRefusedFirst) {
  if (!CanActAsAnotherUser()) GTEST_SKIP() << "needs root and setpriv to act as other users";
  TempDir dir;
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::copy_file(kSample, dir / "in.gsi");
  fs::permissions(dir / "in.gsi", fs::perms::others_read, fs::perm_options::add);
  const auto writableFile = [&](const fs::path& path, uid_t owner) {
    WriteBytes(path, "earlier data\r\n");
    ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  };
  // A folder everybody may write, sticky as /tmp: only a file's owner may replace it.
  fs::create_directory(dir / "sticky");
  fs::permissions(dir / "sticky", fs::perms::all | fs::perms::sticky_bit);
  writableFile(dir / "sticky/out.txt", 65534);
  // A folder user 1001 may not write, with a file it may.
  fs::create_directory(dir / "closed");
  fs::permissions(dir / "closed", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  writableFile(dir / "closed/out.txt", 1001);
  const struct {
    const char* output;
    const char* reason;
  } cases[] = {
      {"sticky/out.txt", "belongs to another user in a folder where only the owner may replace a file"},
      {"closed/out.txt", "its folder cannot be written to"},
      {"closed/new.txt", "its folder cannot be written to"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    int status = -1;
    const std::string err = ConvertAsAnotherUser(dir.Path(), std::string("in.gsi ") + c.output, status);
    EXPECT_EQ(status, kExitOutputNotOpened);
    EXPECT_EQ(err, std::string("kestrova-convert: ") + c.output + ": cannot create the data file: " + c.reason + "\n");
  }
  EXPECT_EQ(ReadBytes(dir / "sticky/out.txt"), "earlier data\r\n");
  EXPECT_EQ(ReadBytes(dir / "closed/out.txt"), "earlier data\r\n");
  EXPECT_EQ(kestrova::test::Entries(dir / "sticky"), std::vector<std::string>{"out.txt"});
  EXPECT_EQ(kestrova::test::Entries(dir / "closed"), std::vector<std::string>{"out.txt"});
}

TEST(KestrovaConvert, AMountPointIsRefusedFirst) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  WriteBytes(dir / "mounted.txt", "mounted data\r\n");
  WriteBytes(dir / "out.txt", "earlier data\r\n");
  if (geteuid() != 0 || Shell("mount --bind '" + (dir / "mounted.txt").string() + "' '" + (dir / "out.txt").string() +
                              "' 2>/dev/null") != 0) {
    GTEST_SKIP() << "needs root and a system that lets it mount";
  }
  const Outcome run = RunWith({(dir / "in.gsi").string(), (dir / "out.txt").string()});
  Shell("umount '" + (dir / "out.txt").string() + "'");
  EXPECT_EQ(run.status, kExitOutputNotOpened);
  EXPECT_EQ(run.err, "kestrova-convert: " + (dir / "out.txt").string() +
                         ": cannot create the data file: is a mount point and cannot be replaced\n");
  EXPECT_EQ(ReadBytes(dir / "mounted.txt"), "mounted data\r\n");
  EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{"in.gsi", "mounted.txt", "out.txt"}));
}

// kestrova-convert reading a pipe that the test writes, so that a run can be
// caught half way.
class PipedRun {
public:
  explicit PipedRun(const std::vector<std::string>& args) {
    int feed[2];
    if (pipe(feed) != 0) throw std::runtime_error("no pipe");
    m_child = fork();
    if (m_child == 0) {
      dup2(feed[0], STDIN_FILENO);
      close(feed[0]);
      close(feed[1]);
      for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
      const struct rlimit noCore {};  // the faults the tests send leave no core file
      setrlimit(RLIMIT_CORE, &noCore);
      std::vector<char*> argv{const_cast<char*>("kestrova-convert")};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(KESTROVA_CONVERT, argv.data());
      _exit(127);
    }
    close(feed[0]);
    m_feed = feed[1];
  }
  ~PipedRun() {
    if (m_feed >= 0) close(m_feed);
    if (m_child > 0) Wait();
  }

  // Writes the sample `times` times.
  void Feed(int times) {
    for (int i = 0; i < times; ++i)
      ASSERT_EQ(write(m_feed, m_sample.data(), m_sample.size()), static_cast<ssize_t>(m_sample.size()));
  }
  // Ends the input; the exit status, or 128 + the signal that ended the run.
  int Finish() {
    close(std::exchange(m_feed, -1));
    return Wait();
  }
  int Signal(int signal) {
    kill(m_child, signal);
    return Finish();
  }

private:
  int Wait() {
    int status = 0;
    waitpid(std::exchange(m_child, -1), &status, 0);
    return ExitStatus(status);
  }

  const std::string m_sample = ReadBytes(kSample);
  pid_t m_child = -1;
  int m_feed = -1;
};

// Waits up to ten seconds for `done`; whether it came.
bool WaitFor(const std::function<bool()>& done) {
  for (int wait = 0; wait < 1000 && !done(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

std::string Repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// A conversion ended by a signal (any whose default ends a process: faults and
// real-time signals too) leaves the data file as it was and nothing else; a
// signal that stands for a failed write (a closed pipe, the file-size limit) is
// not what ends a run, its failed write is.
TEST(KestrovaConvert, ASignalLeavesTheDataFileAsItWas) {
  const struct {
    int signal;
    bool ends;  // whether the run ends by it
  } cases[] = {{SIGINT, true},  {SIGTERM, true}, {SIGHUP, true},   {SIGQUIT, true},  {SIGUSR1, true},
               {SIGUSR2, true}, {SIGALRM, true}, {SIGPIPE, false}, {SIGXFSZ, false}, {SIGABRT, true},
               {SIGSEGV, true}, {SIGBUS, true},  {SIGFPE, true},   {SIGILL, true},   {SIGTRAP, true},
               {SIGSYS, true},  {SIGPWR, true},  {SIGRTMIN, true}, {SIGRTMAX, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    TempDir dir;
    WriteBytes(dir / "out.txt", "earlier data\r\n");
    PipedRun run({"-", (dir / "out.txt").string()});
    // The run is under way once it holds the data file's name.
    EXPECT_TRUE(WaitFor([&] { return fs::exists(dir / ".out.txt.kestrova-lock"); }));
    run.Feed(100);
    if (c.ends) {
      EXPECT_EQ(run.Signal(c.signal), 128 + c.signal);
      EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
    } else {
      EXPECT_EQ(run.Signal(c.signal), 0);
      EXPECT_EQ(ReadBytes(dir / "out.txt"), Repeated(kExpected, 100));
    }
    EXPECT_EQ(kestrova::test::Entries(dir.Path()), std::vector<std::string>{"out.txt"});
  }
}

// SIGKILL cannot be caught: the new data has no name until it is finished, and
// what a killed run leaves (its name lock, or a temporary file where the system
// has no unnamed ones) goes with the next run of the same data file.
TEST(KestrovaConvert, AKilledRunLeavesNothingTheNextRunKeeps) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  WriteBytes(dir / "out.txt", "earlier data\r\n");
  {
    PipedRun run({"-", (dir / "out.txt").string()});
    EXPECT_TRUE(WaitFor([&] { return fs::exists(dir / ".out.txt.kestrova-lock"); }));
    run.Feed(100);
    EXPECT_EQ(run.Signal(SIGKILL), 128 + SIGKILL);
  }
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
  WriteBytes(dir / ".out.txt.kestrova-new", "half a conversion");  // as a named temporary file would stay
  const Outcome next = RunWith({(dir / "in.gsi").string(), (dir / "out.txt").string()});
  EXPECT_EQ(next.status, kExitConverted) << next.err;
  EXPECT_EQ(ReadBytes(dir / "out.txt"), kExpected);
  EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{"in.gsi", "out.txt"}));
}

// Two runs of one data file, also a new one: the second is refused while the
// first runs, and nobody can read the new data under any name before it is done.
TEST(KestrovaConvert, OverlappingRunsOfOneDataFileAreRefused) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  PipedRun first({"-", (dir / "new.txt").string()});
  EXPECT_TRUE(WaitFor([&] { return fs::exists(dir / ".new.txt.kestrova-lock"); }));
  first.Feed(10);
  const Outcome second = RunWith({(dir / "in.gsi").string(), (dir / "new.txt").string()});
  EXPECT_EQ(second.status, kExitOutputNotOpened);
  EXPECT_EQ(second.err, "kestrova-convert: " + (dir / "new.txt").string() +
                            ": cannot create the data file: is in use by another conversion\n");
  EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{".new.txt.kestrova-lock", "in.gsi"}));
  EXPECT_EQ(fs::file_size(dir / ".new.txt.kestrova-lock"), 0u);
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(ReadBytes(dir / "new.txt"), Repeated(kExpected, 10));
  EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{"in.gsi", "new.txt"}));
}

// A closed standard stream is opened on /dev/null before any file, so that no
// data file takes its number and receives messages; "-" on it is a failure of its own.
TEST(KestrovaConvert, ClosedStandardStreamsAreNamedAndReceiveNothing) {
  const struct {
    const char* redirections;  // after "kestrova-convert INPUT OUTPUT"
    const char* input;
    const char* output;
    int status;
    const char* err;  // with 2>&1 where standard error is open
  } cases[] = {
      {">&- 2>&-", "/dev/zero", "out.txt", kExitReadWriteFailed, ""},
      {"</dev/zero 2>&-", "-", "out.txt", kExitReadWriteFailed, ""},
      {"<&- 2>&-", "/dev/zero", "out.txt", kExitReadWriteFailed, ""},
      {"2>&1 >&-", "in.gsi", "-", kExitOutputNotOpened,
       "kestrova-convert: cannot write the data file: standard output is closed\n"},
      {"2>&1 <&-", "-", "out.txt", kExitInputNotOpened,
       "kestrova-convert: cannot open the GSI file: standard input is closed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirections);
    TempDir dir;
    fs::copy_file(kSample, dir / "in.gsi");
    WriteBytes(dir / "out.txt", "earlier data\r\n");
    int status = 0;
    const std::string err = ShellOutput(
        "cd '" + dir.Path().string() + "' && '" KESTROVA_CONVERT "' " + c.input + " " + c.output + " " + c.redirections,
        status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
    EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{"in.gsi", "out.txt"}));
  }
}

// The file-size limit and the address-space limit end the run with a named
// failure, a reader of standard output that goes away ends it quietly; the data
// file stays as it was, and nothing is left behind.
TEST(KestrovaConvert, ResourceLimitsAreNamedFailures) {
  TempDir dir;
  WriteBytes(dir / "big.gsi", Repeated(ReadBytes(kSample), 2000));
  const std::string program = "'" KESTROVA_CONVERT "'";
  const struct {
    const char* name;
    std::string command;
    int status;
    std::string err;
  } cases[] = {
      {"file size", "ulimit -f 64; " + program + " big.gsi out.txt", kExitReadWriteFailed,
       "kestrova-convert: out.txt: cannot write the data file: File too large\n"},
      {"address space", "ulimit -v 20000; " + program + " /dev/zero out.txt", kExitReadWriteFailed,
       "kestrova-convert: /dev/zero: cannot convert the GSI file: Cannot allocate memory\n"},
      {"reader gone", program + " big.gsi - | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}", kExitReaderGone, ""},
      {"reader gone, by name", program + " big.gsi /dev/stdout | head -c 10 >/dev/null; exit ${PIPESTATUS[0]}",
       kExitReaderGone, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (kSanitized && std::string_view(c.name) == "address space") continue;  // the sanitizer reserves terabytes
    WriteBytes(dir / "out.txt", "earlier data\r\n");
    int status = 0;
    const std::string err = ShellOutput(
        "cd '" + dir.Path().string() + "' && bash -c '" + Replace(c.command, "'", "'\\''") + "' 2>&1", status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
    EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{"big.gsi", "out.txt"}));
  }
}

// The shell expands wildcards here: a name with "*" is a name like any other.
TEST(KestrovaConvert, ExpandsNoWildcardsOfItsOwn) {
  TempDir dir;
  fs::copy_file(kSample, dir / "x1.gsi");
  fs::copy_file(kSample, dir / "x*.gsi");
  fs::create_directory(dir / "out");
  EXPECT_EQ(RunWith({"-d", (dir / "out").string(), (dir / "x*.gsi").string()}).status, kExitConverted);
  EXPECT_EQ(kestrova::test::Entries(dir / "out"), std::vector<std::string>{"x*.txt"});
}

TEST(KestrovaConvert, RefusesStandardOutputThatIsTheInput) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  const std::string command =
      "'" KESTROVA_CONVERT "' '" + (dir / "in.gsi").string() + "' - >> '" + (dir / "in.gsi").string() + "' 2>/dev/null";
  EXPECT_EQ(Shell(command), kExitOutputNotOpened);
  EXPECT_EQ(ReadBytes(dir / "in.gsi"), ReadBytes(kSample));
}

}  // namespace
}  // namespace kestrova::cli

namespace kestrova::cli {
namespace {

// In a sticky folder that everybody may write to (/tmp), a symbolic link is
// followed only when it is the user's own or the folder owner's, whatever the
// system's protected_symlinks says: another user's link could point anywhere the
// victim may write. That holds for a link to a folder on the way as for the last
// name, for a link to a FIFO, which is checked before it is opened, and for the
// plan's path as for the data file's.
TEST(KestrovaConvert, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (!CanActAsAnotherUser()) GTEST_SKIP() << "needs root and setpriv to act as other users";
  TempDir dir;
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::create_directory(dir / "shared");
  fs::permissions(dir / "shared", fs::perms::all | fs::perms::sticky_bit);
  fs::create_directory(dir / "home");
  ASSERT_EQ(chown((dir / "home").c_str(), 1001, 1001), 0);
  ASSERT_EQ(mkfifo((dir / "home/fifo").c_str(), 0600), 0);
  ASSERT_EQ(chown((dir / "home/fifo").c_str(), 1001, 1001), 0);
  fs::copy_file(kSample, dir / "shared/site.gsi");
  fs::permissions(dir / "shared/site.gsi", fs::perms::others_read, fs::perm_options::add);
  const struct {
    const char* link;    // in the shared folder
    const char* target;  // in the user's home
    const char* output;  // as given, from the shared folder
    uid_t linkOwner;
    bool followed;
  } cases[] = {
      // another user, the user, the folder's owner
      {"out.txt", "thesis.txt", "out.txt", 1002, false},
      {"out.txt", "thesis.txt", "out.txt", 1001, true},
      {"out.txt", "thesis.txt", "out.txt", 0, true},
      {"into", "", "into/thesis.txt", 1002, false},
      {"into", "", "into/thesis.txt", 1001, true},
      {"pipe", "fifo", "pipe", 1002, false},  // followed, it would wait for a reader
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.output) + " by user " + std::to_string(c.linkOwner));
    WriteBytes(dir / "home/thesis.txt", "thesis\r\n");
    ASSERT_EQ(chown((dir / "home/thesis.txt").c_str(), 1001, 1001), 0);
    fs::remove(dir / "shared" / c.link);
    fs::create_symlink(dir / "home" / c.target, dir / "shared" / c.link);
    ASSERT_EQ(lchown((dir / "shared" / c.link).c_str(), c.linkOwner, c.linkOwner), 0);
    int status = -1;
    const std::string err = ConvertAsAnotherUser(dir / "shared", std::string("site.gsi ") + c.output, status);
    if (c.followed) {
      EXPECT_EQ(status, kExitConverted) << err;
      EXPECT_EQ(ReadBytes(dir / "home/thesis.txt"), kExpected);
    } else {
      EXPECT_EQ(status, kExitOutputNotOpened);
      EXPECT_EQ(err, "kestrova-convert: " + std::string(c.output) +
                         ": cannot create the data file: its path leads through another user's symbolic link in a "
                         "folder that everybody may write to, which is not followed\n");
      EXPECT_EQ(ReadBytes(dir / "home/thesis.txt"), "thesis\r\n");
    }
    EXPECT_EQ(kestrova::test::Entries(dir / "shared"), (std::vector<std::string>{c.link, "site.gsi"}));
    fs::remove(dir / "shared" / c.link);
  }
  // A plan's path is held to the same rule, before anything is converted.
  fs::create_symlink(dir / "home/thesis.txt", dir / "shared/plan.svg");
  ASSERT_EQ(lchown((dir / "shared/plan.svg").c_str(), 1002, 1002), 0);
  int status = -1;
  const std::string err = ConvertAsAnotherUser(dir / "shared", "--points csv --plot plan.svg site.gsi out.csv", status);
  EXPECT_EQ(status, kExitOutputNotOpened);
  EXPECT_EQ(err,
            "kestrova-convert: plan.svg: cannot create the plan: its path leads through another user's symbolic link "
            "in a folder that everybody may write to, which is not followed; nothing was converted\n");
  EXPECT_EQ(ReadBytes(dir / "home/thesis.txt"), "thesis\r\n");
  EXPECT_EQ(kestrova::test::Entries(dir / "shared"), (std::vector<std::string>{"plan.svg", "site.gsi"}));
}

// A colleague who may write the data file but cannot give a new file its owner
// and group (an ACL entry, or membership of its group) has the finished
// conversion written over it: owner, group, mode and ACL stay, so nobody gains or
// loses access.
TEST(KestrovaConvert, ReplacingAnotherUsersFileKeepsWhoMayUseIt) {
  if (!CanActAsAnotherUser()) GTEST_SKIP() << "needs root and setpriv to act as other users";
  const struct {
    const char* name;
    gid_t group;
    fs::perms mode;
    bool acl;  // user 1001 may write through an ACL entry
  } cases[] = {
      {"group member", 2000,
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write, false},
      {"ACL entry", 1000, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::permissions(dir.Path(), fs::perms::all);  // the folder takes anybody's new files
    fs::copy_file(kSample, dir / "in.gsi");
    fs::permissions(dir / "in.gsi", fs::perms::others_read, fs::perm_options::add);
    WriteBytes(dir / "out.txt", "earlier data\r\n");
    ASSERT_EQ(chown((dir / "out.txt").c_str(), 1000, c.group), 0);
    fs::permissions(dir / "out.txt", c.mode);
    const std::string acl = kestrova::test::AccessAcl(1001, 6);
    if (c.acl && setxattr((dir / "out.txt").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
      GTEST_SKIP() << "this file system keeps no ACLs";
    }
    struct stat before {};
    ASSERT_EQ(stat((dir / "out.txt").c_str(), &before), 0);  // an ACL's mask shows in the group bits
    int status = -1;
    const std::string err = ConvertAsAnotherUser(dir.Path(), "in.gsi out.txt", status);
    EXPECT_EQ(status, kExitConverted) << err;
    EXPECT_EQ(ReadBytes(dir / "out.txt"), kExpected);
    struct stat after {};
    ASSERT_EQ(stat((dir / "out.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, 1000u);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (c.acl) {
      char kept[256];
      const ssize_t size = getxattr((dir / "out.txt").c_str(), "system.posix_acl_access", kept, sizeof kept);
      EXPECT_EQ(std::string(kept, size > 0 ? static_cast<std::size_t>(size) : 0), acl);
    }
    EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{"in.gsi", "out.txt"}));
  }
}

// Anything but a plain file at the name of the lock or of the new file is
// refused at once (a FIFO would block an open for ever), named as what it is and
// where; nothing is written.
TEST(KestrovaConvert, SomethingInTheWayOfTheRunsFilesIsNamed) {
  const struct {
    const char* kind;
    std::function<void(const fs::path&)> make;
  } kinds[] = {
      {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
      {"a symbolic link", [](const fs::path& at) { fs::create_symlink("elsewhere", at); }},
      {"a socket",
       [](const fs::path& at) {
         ASSERT_EQ(Shell("python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' '" +
                         at.string() + "'"),
                   0);
       }},
  };
  for (const char* file : {".out.txt.kestrova-lock", ".out.txt.kestrova-new"}) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(kind.kind) + " at " + file);
      TempDir dir;
      fs::copy_file(kSample, dir / "in.gsi");
      WriteBytes(dir / "out.txt", "earlier data\r\n");
      kind.make(dir / file);
      int status = -1;
      const std::string err = ShellOutput(
          "cd '" + dir.Path().string() + "' && timeout 10 '" KESTROVA_CONVERT "' in.gsi out.txt 2>&1", status);
      EXPECT_EQ(status, kExitOutputNotOpened);
      EXPECT_EQ(err, std::string("kestrova-convert: out.txt: cannot create the data file: ") + kind.kind +
                         " is in the way at " + file + "\n");
      EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
      EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{file, "in.gsi", "out.txt"}));
    }
  }
}

// Another user's lock file or new file left in /tmp cannot be taken over or
// removed: the run is refused before it converts, naming the file, instead of
// blaming the folder or failing at the end.
TEST(KestrovaConvert, AnotherUsersLeftoverIsNamed) {
  if (!CanActAsAnotherUser()) GTEST_SKIP() << "needs root and setpriv to act as other users";
  const struct {
    const char* file;
    const char* what;
  } cases[] = {
      {".out.txt.kestrova-lock", "another user's lock file"},
      {".out.txt.kestrova-new", "another user's file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    fs::permissions(dir.Path(), fs::perms::all | fs::perms::sticky_bit);
    fs::copy_file(kSample, dir / "in.gsi");
    fs::permissions(dir / "in.gsi", fs::perms::others_read, fs::perm_options::add);
    WriteBytes(dir / c.file, "");
    ASSERT_EQ(chown((dir / c.file).c_str(), 1002, 1002), 0);
    fs::permissions(dir / c.file, fs::perms::owner_read | fs::perms::owner_write);
    int status = -1;
    const std::string err = ConvertAsAnotherUser(dir.Path(), "in.gsi out.txt", status);
    EXPECT_EQ(status, kExitOutputNotOpened);
    EXPECT_EQ(err, "kestrova-convert: out.txt: cannot create the data file: " + std::string(c.what) +
                       " is in the way at " + c.file + "\n");
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
  }
}

// A folder that keeps every name (chattr +a) is written as cp would: a data file
// in place, a new one under its name; nothing is left beside them, whoever holds
// the folder, whoever runs it, with or without /proc.
TEST(KestrovaConvert, AnAppendOnlyFolderIsWrittenInPlace) {
  TempDir probe;
  fs::create_directory(probe / "kept");
  if (Shell("chattr +a '" + (probe / "kept").string() + "' 2>/dev/null") != 0) {
    GTEST_SKIP() << "needs root and a file system with the append-only attribute";
  }
  Shell("chattr -a '" + (probe / "kept").string() + "'");
  const std::string user = "setpriv --reuid=1001 --regid=1001 --clear-groups ";
  const struct {
    const char* name;
    fs::perms mode;      // of the folder, owned by root
    const char* before;  // run first, in the folder
    std::string runAs;   // what the program is run under
  } cases[] = {
      {"by its owner", fs::perms::all, "", ""},
      // Another program (or run) holding the folder is no reason to refuse.
      {"while the folder is locked", fs::perms::all, "flock . sleep 2 >/dev/null 2>&1 & sleep 0.3", ""},
      {"by another user, without /proc", fs::perms::all, "",
       "unshare --mount --propagation private sh -c 'umount -l /proc && exec " + user + "\"$0\" \"$@\"' "},
      {"by another user, in a drop box",
       fs::perms::owner_all | fs::perms::group_write | fs::perms::group_exec | fs::perms::others_write |
           fs::perms::others_exec,
       "", user},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.runAs.empty() && !CanActAsAnotherUser()) continue;
    // The sanitizer's leak check reads /proc.
    if (kSanitized && c.runAs.find("umount") != std::string::npos) continue;
    TempDir dir;
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::copy_file(kSample, dir / "in.gsi");
    fs::permissions(dir / "in.gsi", fs::perms::others_read, fs::perm_options::add);
    fs::create_directory(dir / "kept");
    WriteBytes(dir / "kept/out.txt", "earlier data, longer than nothing\r\n");
    fs::permissions(dir / "kept/out.txt", fs::perms::all);
    fs::permissions(dir / "kept", c.mode);
    ASSERT_EQ(Shell("chattr +a '" + (dir / "kept").string() + "'"), 0);
    int replaced = -1, created = -1;
    const std::string run = "cd '" + (dir / "kept").string() + "' || exit\n" + c.before + "\n" + c.runAs +
                            "'" KESTROVA_CONVERT "' ../in.gsi ";
    const std::string err = ShellOutput(run + "out.txt 2>&1", replaced) + ShellOutput(run + "new.txt 2>&1", created);
    const std::vector<std::string> entries = kestrova::test::Entries(dir / "kept");
    Shell("chattr -a '" + (dir / "kept").string() + "'");
    EXPECT_EQ(replaced, kExitConverted) << err;
    EXPECT_EQ(created, kExitConverted) << err;
    EXPECT_EQ(ReadBytes(dir / "kept/out.txt"), kExpected);
    EXPECT_EQ(ReadBytes(dir / "kept/new.txt"), kExpected);
    EXPECT_EQ(entries, (std::vector<std::string>{"new.txt", "out.txt"}));
  }
}

// Another program that holds the data file with any kind of lock (flock, a
// record lock through fcntl or lockf, an open file description lock, a reader's
// shared lock, as office programs and databases take them) keeps it: the run is
// refused, naming it as another program, not another conversion.
TEST(KestrovaConvert, AnotherProgramsLockOfAnyKindKeepsTheDataFile) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  const struct {
    const char* name;
    const char* lock;  // python, with f the data file opened for reading and writing
  } cases[] = {
      {"flock", "fcntl.flock(f, fcntl.LOCK_EX)"},
      {"lockf", "fcntl.lockf(f, fcntl.LOCK_EX)"},
      {"a reader's lockf", "fcntl.lockf(f, fcntl.LOCK_SH)"},
      {"a lock on one record", "fcntl.lockf(f, fcntl.LOCK_EX, 10, 100)"},
      {"an open file description lock",
       "fcntl.fcntl(f, fcntl.F_OFD_SETLK, struct.pack('hhqqi', fcntl.F_WRLCK, 0, 0, 0, 0))"},
      {"flock and lockf", "fcntl.flock(f, fcntl.LOCK_EX); fcntl.lockf(f, fcntl.LOCK_EX)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir / "out.txt", "earlier data\r\n");
    fs::remove(dir / "held");
    int status = -1;
    const std::string err =
        ShellOutput("cd '" + dir.Path().string() +
                        "' || exit\npython3 -c \"import fcntl, struct, time; f = open('out.txt', 'r+'); " + c.lock +
                        "; open('held', 'w'); time.sleep(10)\" >/dev/null 2>&1 & holder=$!\n" +
                        "while [ ! -e held ]; do sleep 0.02; done; '" KESTROVA_CONVERT
                        "' in.gsi out.txt 2>&1; s=$?; kill $holder; exit $s",
                    status);
    EXPECT_EQ(status, kExitOutputNotOpened);
    EXPECT_EQ(err, "kestrova-convert: out.txt: cannot create the data file: is in use by another program\n");
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
  }
}

// Where the data file is written over in place (its folder keeps every name, or
// the user cannot give a new file its owner), its other names would change too:
// a data file with hard links is refused there, and keeps its content under
// every name. Replaced by a rename, the other names keep the old content.
TEST(KestrovaConvert, HardLinksOfTheDataFileKeepTheOldContent) {
  for (const bool appendOnly : {true, false}) {
    SCOPED_TRACE(appendOnly ? "written in place" : "replaced");
    TempDir dir;
    fs::copy_file(kSample, dir / "in.gsi");
    fs::create_directory(dir / "kept");
    WriteBytes(dir / "kept/out.txt", "earlier data\r\n");
    fs::create_hard_link(dir / "kept/out.txt", dir / "kept/backup.txt");
    if (appendOnly && Shell("chattr +a '" + (dir / "kept").string() + "' 2>/dev/null") != 0) continue;
    const Outcome run = RunWith({(dir / "in.gsi").string(), (dir / "kept/out.txt").string()});
    Shell("chattr -a '" + (dir / "kept").string() + "' 2>/dev/null");
    EXPECT_EQ(ReadBytes(dir / "kept/backup.txt"), "earlier data\r\n");
    if (appendOnly) {
      EXPECT_EQ(run.status, kExitOutputNotOpened);
      EXPECT_EQ(run.err, "kestrova-convert: " + (dir / "kept/out.txt").string() +
                             ": cannot create the data file: it has other names (hard links), and writing over it "
                             "in place would change them too\n");
      EXPECT_EQ(ReadBytes(dir / "kept/out.txt"), "earlier data\r\n");
    } else {
      EXPECT_EQ(run.status, kExitConverted) << run.err;
      EXPECT_EQ(ReadBytes(dir / "kept/out.txt"), kExpected);
    }
  }
}

// A data file written over in place that is renamed while the run converts is
// not written under its new name: the run fails, and the renamed file keeps its
// content.
TEST(KestrovaConvert, ADataFileRenamedDuringTheRunIsNotWritten) {
  if (!CanActAsAnotherUser()) GTEST_SKIP() << "needs root and setpriv to act as other users";
  TempDir dir;
  fs::permissions(dir.Path(), fs::perms::all);
  fs::copy_file(kSample, dir / "in.gsi");
  fs::permissions(dir / "in.gsi", fs::perms::others_read, fs::perm_options::add);
  WriteBytes(dir / "out.txt", "earlier data\r\n");
  // A member of the file's group: the new content is written over it in place.
  ASSERT_EQ(chown((dir / "out.txt").c_str(), 1000, 2000), 0);
  fs::permissions(dir / "out.txt",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
  // The input waits in a pipe until the data file, held by the run, was renamed.
  const std::string script =
      "{ cat in.gsi; while [ ! -e go ]; do sleep 0.02; done; } | setpriv --reuid=1001 --regid=1001 --groups=2000 "
      "'" KESTROVA_CONVERT
      "' - out.txt 2> err.txt & "
      "until ls -l /proc/$!/fd 2>/dev/null | grep -q out.txt; do sleep 0.02; done; mv out.txt moved.txt; touch go; "
      "wait $!; s=$?; cat err.txt; exit $s";
  int status = -1;
  const std::string err =
      ShellOutput("cd '" + dir.Path().string() + "' && bash -c '" + Replace(script, "'", "'\\''") + "'", status);
  EXPECT_EQ(status, kExitReadWriteFailed) << err;
  EXPECT_EQ(err,
            "kestrova-convert: out.txt: cannot write the data file: it was moved, renamed or replaced during "
            "the conversion; the new content was not written\n");
  EXPECT_EQ(ReadBytes(dir / "moved.txt"), "earlier data\r\n");
  EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

// A signal at any moment of a run, its start and end included: the data file is
// old or new and whole, and at most an empty lock file stays (the next run takes
// it over).
TEST(KestrovaConvert, ASignalAtAnyMomentLeavesAtMostAnEmptyLock) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  const std::string old = "earlier data\r\n";
  for (int trial = 0; trial < 60; ++trial) {
    WriteBytes(dir / "out.txt", old);
    const pid_t child = fork();
    if (child == 0) {
      for (int signal = 1; signal < NSIG; ++signal) std::signal(signal, SIG_DFL);
      execl(KESTROVA_CONVERT, "kestrova-convert", (dir / "in.gsi").c_str(), (dir / "out.txt").c_str(), nullptr);
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(trial * 50));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string data = ReadBytes(dir / "out.txt");
    EXPECT_TRUE(data == old || data == kExpected) << "trial " << trial;
    auto entries = kestrova::test::Entries(dir.Path());
    if (entries.size() == 4 && entries[0] == ".out.txt.kestrova-lock") {
      EXPECT_EQ(fs::file_size(dir / ".out.txt.kestrova-lock"), 0u);
      entries.erase(entries.begin());
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"in.gsi", "out.txt"})) << "trial " << trial;
  }
}

// Standard streams and names, as scripts meet them.
TEST(KestrovaConvert, StreamsAndNamesAreWhatTheySay) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  const std::string program = "'" KESTROVA_CONVERT "'";
  const struct {
    const char* name;
    std::string command;  // run in the folder, standard error to the output
    int status;
    std::string out;
  } cases[] = {
      {"help to a closed stream", program + " --help 2>&1 >&-", kExitReadWriteFailed,
       "kestrova-convert: standard output: cannot write: Bad file descriptor\n"},
      {"version to a closed stream", program + " --version 2>&1 >&-", kExitReadWriteFailed,
       "kestrova-convert: standard output: cannot write: Bad file descriptor\n"},
      {"help to a full disk", program + " --help 2>&1 >/dev/full", kExitReadWriteFailed,
       "kestrova-convert: standard output: cannot write: No space left on device\n"},
      {"version to a full disk", program + " --version 2>&1 >/dev/full", kExitReadWriteFailed,
       "kestrova-convert: standard output: cannot write: No space left on device\n"},
      // /dev/stdout of a deleted log file is the stream, not a name to create.
      {"/dev/stdout on a deleted file",
       "exec 3>log.txt; rm log.txt; " + program + " in.gsi /dev/stdout >&3; cat /proc/$$/fd/3", 0, kExpected},
      {"/proc/self/fd/N", program + " in.gsi /proc/self/fd/3 3>&1", 0, kExpected},
      {"//dev/stdout on a deleted file",
       "exec 3>log.txt; rm log.txt; " + program + " in.gsi //dev/stdout >&3; cat /proc/$$/fd/3", 0, kExpected},
      {"/proc/thread-self/fd/1 on a deleted file",
       "exec 3>log.txt; rm log.txt; " + program + " in.gsi /proc/thread-self/fd/1 >&3; cat /proc/$$/fd/3", 0,
       kExpected},
      // Any name of a closed standard stream is that closed stream, as "-" is.
      {"/dev/stdout closed", program + " in.gsi /dev/stdout 2>&1 >&-", kExitOutputNotOpened,
       "kestrova-convert: cannot write the data file: standard output is closed\n"},
      {"/dev/fd/1 closed", program + " in.gsi /dev/fd/1 2>&1 >&-", kExitOutputNotOpened,
       "kestrova-convert: cannot write the data file: standard output is closed\n"},
      {"/proc/self/fd/1 closed", program + " in.gsi /proc/self/fd/1 2>&1 >&-", kExitOutputNotOpened,
       "kestrova-convert: cannot write the data file: standard output is closed\n"},
      {"/dev/stderr closed", program + " in.gsi /dev/stderr 2>&-", kExitOutputNotOpened, ""},
      {"/dev/stdin closed",
       "printf old > kept.txt; " + program + " /dev/stdin kept.txt 2>&1 <&-; s=$?; cat kept.txt; rm kept.txt; exit $s",
       kExitInputNotOpened, "kestrova-convert: cannot open the GSI file: standard input is closed\nold"},
      // Names quoted as GNU ls quotes them: controls, C1 controls and bytes that
      // are no UTF-8 character.
      {"a name with a C1 control",
       "cp in.gsi $'a\\302\\205b.gsi'; " + program + " -v a*b.gsi - 2>&1 >/dev/null; rm a*b.gsi", 0,
       "kestrova-convert: 'a'$'\\302\\205''b.gsi': summary: "},
      {"a name with a byte that is no character",
       "cp in.gsi $'c\\233d.gsi'; " + program + " -v c*d.gsi - 2>&1 >/dev/null; rm c*d.gsi", 0,
       "kestrova-convert: 'c'$'\\233''d.gsi': summary: "},
      {"a name with a line end", "cp in.gsi 'p1\nx.gsi'; " + program + " -v 'p1\nx.gsi' - 2>&1 >/dev/null", 0,
       "kestrova-convert: 'p1'$'\\n''x.gsi': summary: "},
      {"a socket as GSI file",
       "python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind(\"s.gsi\")'; " + program + " s.gsi 2>&1",
       kExitInputNotOpened, "kestrova-convert: s.gsi: cannot open the GSI file: is a socket, not a file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int status = -1;
    const std::string out =
        ShellOutput("cd '" + dir.Path().string() + "' && bash -c '" + Replace(c.command, "'", "'\\''") + "'", status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(out.substr(0, c.out.size()), c.out);
  }
  EXPECT_EQ(kestrova::test::Entries(dir.Path()), (std::vector<std::string>{"in.gsi", "p1\nx.gsi", "s.gsi"}));
}

// A data file path as long as the system takes (4,095 bytes) converts: the run's
// own files are named relative to the folder.
TEST(KestrovaConvert, TheLongestPathTheSystemTakesConverts) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  fs::path folder = dir.Path();
  while (folder.native().size() < 4095 - 260) folder /= std::string(200, 'f');
  fs::create_directories(folder);
  const std::string name = std::string(4095 - folder.native().size() - 1 - 4, 'n') + ".txt";
  const fs::path output = folder / name;
  ASSERT_EQ(output.native().size(), 4095u);
  const Outcome run = RunWith({(dir / "in.gsi").string(), output.string()});
  EXPECT_EQ(run.status, kExitConverted) << run.err;
  EXPECT_EQ(ReadBytes(output), kExpected);
}

}  // namespace
}  // namespace kestrova::cli
