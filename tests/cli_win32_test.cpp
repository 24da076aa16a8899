// kestrova-convert.exe as a Windows user meets it: names outside the ANSI code
// page on the command line, and standard streams through cmd.exe.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "convert_command.h"
#include "run_convert.h"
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

// Names that differ only in letter case are one file here: the second input must
// not replace the first one's data file.
TEST(KestrovaConvertOnWindows, FolderModeKnowsNamesDifferingInCase) {
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "IN2");
  fs::create_directory(dir / "out");
  fs::copy_file(kSample, dir / "in" / "Site.gsi");
  kestrova::test::WriteBytes(dir / "IN2" / "site.gsi", "");
  const Outcome run = RunWith({"-d", (dir / "out").string(), (dir / "in" / "Site.gsi").string(),
                               (dir / "IN2" / "site.gsi").string()});
  EXPECT_EQ(run.status, kExitOutputNotOpened) << run.err;
  EXPECT_EQ(ReadBytes(dir / "out" / "Site.txt"), ReadBytes(kSampleExpected));
}

}  // namespace
}  // namespace kestrova::cli
