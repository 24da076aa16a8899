// kestrova-convert.exe as a Windows user meets it: names outside the ANSI code
// page on the command line and on the console, wildcards, and standard streams
// through cmd.exe.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli_failure_cases.h"
#include "convert_command.h"
#include "run_convert.h"
#include "shown_name.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;
using kestrova::test::kSample;
using kestrova::test::kSampleExpected;
using kestrova::test::ReadBytes;
using kestrova::test::TempDir;
using test::Outcome;
using test::RunWith;

// Runs a command line through cmd.exe as UTF-16; its exit status.
int Command(const fs::path& folder, const std::wstring& line) {
  const std::wstring program = fs::absolute(KESTROVA_CONVERT).make_preferred().wstring();
  const std::wstring command = L"cd /d \"" + folder.wstring() + L"\" && \"" + program + L"\" " + line;
  return _wsystem(command.c_str());
}

// A console of this process's own. Wine starts a console host program for it,
// and in a loaded parallel test run that start once failed at once: tried again
// for a while before the test gives up.
bool NewConsole(DWORD& error) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (AllocConsole()) return true;
    error = GetLastError();
    Sleep(200);
  }
  return false;
}

TEST(KestrovaConvertOnWindows, KeepsNamesOutsideTheCodePage) {
  TempDir dir;
  fs::copy_file(kSample, dir / fs::path(u8"测站 1.gsi"));
  EXPECT_EQ(Command(dir.Path(), L"\"测站 1.gsi\""), 0);
  EXPECT_EQ(ReadBytes(dir / fs::path(u8"测站 1.txt")), ReadBytes(kSampleExpected));
}

TEST(KestrovaConvertOnWindows, StandardStreamsPassBytesUnchanged) {
  TempDir dir;
  fs::copy_file(kSample, dir / "in.gsi");
  // Text mode would write CR CR LF and stop reading at the first Ctrl-Z.
  EXPECT_EQ(Command(dir.Path(), L"- - < in.gsi > out.txt"), 0);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), ReadBytes(kSampleExpected));
}

// "/?" is the help, as in every Windows program, and the help redirected to a
// file has Windows line ends, as the messages have.
TEST(KestrovaConvertOnWindows, SlashQuestionMarkShowsTheHelpInWindowsLines) {
  TempDir dir;
  EXPECT_EQ(Command(dir.Path(), L"--help > help.txt 2> nul"), 0);
  EXPECT_EQ(Command(dir.Path(), L"/? > slash.txt 2> nul"), 0);
  const std::string help = ReadBytes(dir / "help.txt");
  EXPECT_TRUE(help.starts_with("Usage: kestrova-convert ")) << help.substr(0, 40);
  EXPECT_EQ(ReadBytes(dir / "slash.txt"), help);
  std::size_t lines = 0;
  for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1), ++lines) {
    ASSERT_TRUE(at > 0 && help[at - 1] == '\r') << "a bare LF after line " << lines;
  }
  EXPECT_GT(lines, 20u);
  EXPECT_EQ(Command(dir.Path(), L"missing.gsi 2> error.txt"), kExitInputNotOpened);
  EXPECT_TRUE(ReadBytes(dir / "error.txt").ends_with("\r\n"));
}

// Names that differ only in letter case are one file here: the second input must
// not replace the first one's data file.
TEST(KestrovaConvertOnWindows, FolderModeKnowsNamesDifferingInCase) {
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "IN2");
  fs::create_directory(dir / "out");
  fs::copy_file(kSample, dir / "in" / "Site.gsi");
  kestrova::test::WriteBytes(dir / "IN2" / "site.gsi", "");
  const Outcome run =
      RunWith({"-d", (dir / "out").string(), (dir / "in" / "Site.gsi").string(), (dir / "IN2" / "site.gsi").string()});
  EXPECT_EQ(run.status, kExitOutputNotOpened) << run.err;
  EXPECT_EQ(ReadBytes(dir / "out" / "Site.txt"), ReadBytes(kSampleExpected));
}

// Names that differ only in case are one file when both exist too, a file that
// is standard output is that stream under its name, and another program's
// byte-range lock keeps the data file as an open handle does.
TEST(KestrovaConvertOnWindows, NamesLocksAndStreamsAreWhatTheySay) {
  TempDir dir;
  const std::string gsi = ReadBytes(kSample);
  for (const char* name : {"site.gsi", "p1.gsi", "P1.TXT", "in.gsi"}) kestrova::test::WriteBytes(dir / name, gsi);
  const struct {
    const char* name;
    const wchar_t* line;
    int status;
  } cases[] = {
      {"its own name in capitals", L"site.gsi SITE.GSI", kExitOutputNotOpened},
      {"a data file that is an input", L"-d . p1.gsi P1.TXT", kExitOutputNotOpened},
      {"standard output by its file's name", L"in.gsi log.txt > log.txt", kExitConverted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Command(dir.Path(), c.line), c.status);
  }
  EXPECT_EQ(ReadBytes(dir / "site.gsi"), gsi);
  EXPECT_EQ(ReadBytes(dir / "P1.TXT"), gsi);
  EXPECT_EQ(ReadBytes(dir / "log.txt"), ReadBytes(kSampleExpected));

  kestrova::test::WriteBytes(dir / "out.txt", "earlier data\r\n");
  const HANDLE held = CreateFileW((dir / "out.txt").c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  OVERLAPPED whole{};
  ASSERT_TRUE(LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole));
  const Outcome locked = RunWith({(dir / "in.gsi").string(), (dir / "out.txt").string()});
  CloseHandle(held);
  EXPECT_EQ(locked.status, kExitOutputNotOpened);
  EXPECT_NE(locked.err.find(": cannot create the data file: is in use by another program\n"), std::string::npos)
      << locked.err;
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
}

// Names are quoted as GNU ls quotes them here too: a C1 control is no character
// to print.
TEST(KestrovaConvertOnWindows, QuotesControlsInNames) {
  TempDir dir;
  const fs::path name = dir / fs::path(u8"a\u0085b.gsi");
  fs::copy_file(kSample, name);
  const Outcome run = RunWith({"-v", Utf8(name), (dir / "out.txt").string()});
  EXPECT_EQ(run.status, kExitConverted) << run.err;
  EXPECT_NE(run.err.find("a'$'\\302\\205''b.gsi': summary: "), std::string::npos) << run.err;
}

// cmd.exe hands "*.gsi" to the program, which expands it: files only, sorted by
// name, the folder part kept; a pattern that matches nothing is a failure of its own.
TEST(KestrovaConvertOnWindows, ExpandsWildcardsAsWindowsProgramsDo) {
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "in" / "folder.gsi");
  fs::copy_file(kSample, dir / "in" / "b.gsi");
  fs::copy_file(kSample, dir / "in" / "A.gsi");
  fs::copy_file(kSample, dir / "in" / "c.txt");
  fs::create_directory(dir / "out");
  const std::string in = (dir / "in").string();
  const Outcome run = RunWith({"-v", "-d", (dir / "out").string(), in + "\\*.gsi", in + "\\none?.gsi"});
  EXPECT_EQ(run.status, kExitInputNotOpened);
  const std::size_t a = run.err.find("kestrova-convert: " + in + "\\A.gsi: summary:");
  const std::size_t b = run.err.find("kestrova-convert: " + in + "\\b.gsi: summary:");
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos && a < b) << run.err;
  EXPECT_NE(
      run.err.find("kestrova-convert: " + in + "\\none?.gsi: cannot open the GSI file: no file matches this name\n"),
      std::string::npos)
      << run.err;
  EXPECT_EQ(kestrova::test::Entries(dir / "out"), (std::vector<std::string>{"A.txt", "b.txt"}));

  fs::create_directory(dir / "cmd");
  EXPECT_EQ(Command(dir / "in", L"-q -d ..\\cmd *.gsi"), 0);
  EXPECT_EQ(kestrova::test::Entries(dir / "cmd"), (std::vector<std::string>{"A.txt", "b.txt"}));
}

// A console shows the messages in its own characters whatever its code page: the
// program writes them as UTF-16. Read back from the console's screen.
TEST(KestrovaConvertOnWindows, AConsoleShowsNamesAsWritten) {
  FreeConsole();
  DWORD error = 0;
  ASSERT_TRUE(NewConsole(error)) << "no console (error " << error << "): under Wine it needs a display";
  SetConsoleOutputCP(437);
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherited, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  TempDir dir;
  const std::wstring name = L"测量\\不存在 的.gsi";
  std::wstring line = L"\"" + fs::absolute(KESTROVA_CONVERT).make_preferred().wstring() + L"\" \"" + name + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = screen;
  startup.hStdError = screen;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(
      CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, dir.Path().c_str(), &startup, &process));
  WaitForSingleObject(process.hProcess, 60000);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(status, static_cast<DWORD>(kExitInputNotOpened));

  CONSOLE_SCREEN_BUFFER_INFO info{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &info));
  std::wstring shown(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()), COORD{0, 0}, &read);
  shown.resize(read);
  CloseHandle(screen);
  FreeConsole();
  EXPECT_NE(shown.find(L"kestrova-convert: " + name + L": cannot open the GSI file"), std::wstring::npos)
      << "the screen does not show the name as written";
}

}  // namespace
}  // namespace kestrova::cli

namespace kestrova::cli {
namespace {

// A run ended from outside (TerminateProcess, as Task Manager does) leaves the
// data file as it was and nothing beside it: the lock and the new file are
// deleted with their last handle.
TEST(KestrovaConvertOnWindows, ARunEndedFromOutsideLeavesNoTrace) {
  TempDir dir;
  kestrova::test::WriteBytes(dir / "out.txt", "earlier data\r\n");
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, &inherit, 0));
  SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = read;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring line = L"\"" + fs::absolute(KESTROVA_CONVERT).make_preferred().wstring() + L"\" - \"" +
                      (dir / "out.txt").make_preferred().wstring() + L"\"";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process));
  CloseHandle(read);
  const std::string sample = ReadBytes(kSample);
  for (int i = 0; i < 50; ++i) {
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(write, sample.data(), static_cast<DWORD>(sample.size()), &written, nullptr));
  }
  for (int wait = 0; wait < 500 && !fs::exists(dir / ".out.txt.kestrova-new"); ++wait) Sleep(10);
  EXPECT_TRUE(fs::exists(dir / ".out.txt.kestrova-new")) << "the run is under way";
  TerminateProcess(process.hProcess, 9);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(write);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), "earlier data\r\n");
  EXPECT_EQ(kestrova::test::Entries(dir.Path()), std::vector<std::string>{"out.txt"});
}

}  // namespace

// Windows makes no failure of its own that the portable table lacks: its files
// in use by other programs are there already.
std::vector<test::FailureCase> test::SystemFailureCases(const TempDir&, const std::string&) { return {}; }

}  // namespace kestrova::cli
