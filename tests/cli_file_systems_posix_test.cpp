// kestrova-convert on file systems of their own, mounted from an image for the
// test: a nearly full disk, a quota, a file system that cannot set space aside,
// and an exFAT stick through FUSE, which folds letter case and gives one file a
// number per spelling of its name. Needs root and the file systems' tools; each
// test is skipped where they are missing.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert_command.h"
#include "shell.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;
using kestrova::test::Entries;
using kestrova::test::kSample;
using kestrova::test::kSanitized;
using kestrova::test::ReadBytes;
using kestrova::test::Shell;
using kestrova::test::ShellOutput;
using kestrova::test::TempDir;
using kestrova::test::WriteBytes;

const std::string kExpected = ReadBytes(kestrova::test::kSampleExpected);

// A file system made in an image file and mounted for the test's life.
class Mounted {
public:
  // `make` and `mount` are shell commands with IMG, DEV and MNT in them; `size`
  // as truncate takes it (the image is sparse).
  Mounted(const std::string& make, const std::string& mount, const std::string& size = "16M") {
    if (geteuid() != 0) return;
    const std::string image = (m_dir / "image").string();
    Shell("truncate -s " + size + " '" + image + "'");
    fs::create_directory(m_mount);
    int status = -1;
    m_device = ShellOutput("losetup -f --show '" + image + "' 2>/dev/null", status);
    if (status != 0 || m_device.empty()) return;
    m_device.pop_back();  // the line end
    if (Shell(Filled(make) + " >/dev/null 2>&1") == 0 && Shell(Filled(mount) + " >/dev/null 2>&1") == 0) {
      m_mounted = true;
    }
  }
  ~Mounted() {
    if (m_mounted) Shell("umount '" + m_mount.string() + "'");
    if (!m_device.empty()) Shell("losetup -d '" + m_device + "'");
  }
  Mounted(const Mounted&) = delete;
  Mounted& operator=(const Mounted&) = delete;

  bool Ready() const { return m_mounted; }
  const fs::path& Path() const { return m_mount; }
  std::uint64_t FreeBytes() const {
    struct statvfs system {};
    statvfs(m_mount.c_str(), &system);
    return static_cast<std::uint64_t>(system.f_bavail) * system.f_frsize;
  }

private:
  std::string Filled(std::string command) const {
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"IMG", m_device}, {"DEV", m_device}, {"MNT", m_mount.string()}}) {
      for (std::size_t at; (at = command.find(name)) != std::string::npos;) command.replace(at, 3, "'" + value + "'");
    }
    return command;
  }

  TempDir m_dir;
  fs::path m_mount = m_dir / "mnt";
  std::string m_device;
  bool m_mounted = false;
};

// Where a rename would lose what the folder keeps (append-only), the conversion is
// written over the data file in place: the whole space is claimed first, without
// making the file longer, so that a full disk, a quota or a file system that
// cannot set space aside leaves the old content exactly as it was. Where writing
// over takes new blocks whatever was claimed (btrfs copies on write; XFS where the
// blocks are shared with a copy), the data file either gets the new file's own
// blocks or is left as it was.
TEST(KestrovaConvertOnFileSystems, WritingInPlaceClaimsTheSpaceFirst) {
  TempDir dir;
  const int copies = 300;  // 300 copies of the sample: about 200 KB of data
  std::string big;
  for (int i = 0; i < copies; ++i) big += ReadBytes(kSample);
  WriteBytes(dir / "big.gsi", big);
  const std::uint64_t size = kExpected.size() * copies;
  std::string converted;
  for (int i = 0; i < copies; ++i) converted += kExpected;
  const std::string earlier = "earlier data\r\n";
  const struct {
    const char* name;
    const char* make;
    const char* mount;
    const char* size;
    bool overQuota;   // every request for space fails as over a quota (a preloaded shim)
    bool nearlyFull;  // room for 1.5 times the data
    bool shared;      // the old data file's blocks shared with a copy (a reflink)
    std::string old;
    std::string reason;  // empty: converted
  } cases[] = {
      {"nearly full ext4", "mkfs.ext4 -q -F -m 0 IMG", "mount DEV MNT", "16M", false, true, false, earlier,
       "No space left on device"},
      {"ext4 over quota", "mkfs.ext4 -q -F -m 0 IMG", "mount DEV MNT", "16M", true, false, false, earlier,
       "Disk quota exceeded"},
      {"ext2, which cannot set space aside", "mkfs.ext2 -q -F -m 0 IMG", "mount DEV MNT", "16M", false, false, false,
       earlier, "the file system cannot set space aside for the larger new content, so it is not written over"},
      {"nearly full tmpfs", "true", "mount -t tmpfs -o size=1M tmpfs MNT", "16M", false, true, false, earlier,
       "No space left on device"},
      {"nearly full btrfs", "mkfs.btrfs -q -f IMG", "mount DEV MNT", "128M", false, true, false, earlier, ""},
      // Only whole blocks are shared into a longer file.
      {"nearly full btrfs, the old file longer", "mkfs.btrfs -q -f IMG", "mount DEV MNT", "128M", false, true, false,
       std::string(size + 5000, 'x'), ""},
      {"nearly full XFS", "mkfs.xfs -q -f IMG", "mount DEV MNT", "320M", false, true, false, earlier,
       "No space left on device"},
      {"nearly full XFS, the blocks shared", "mkfs.xfs -q -f IMG", "mount DEV MNT", "320M", false, true, true, earlier,
       "No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Mounted disk(c.make, c.mount, c.size);
    if (!disk.Ready()) GTEST_SKIP() << "needs root, loop devices and the tools to make " << c.name;
    const fs::path kept = disk.Path() / "kept";
    fs::create_directory(kept);
    WriteBytes(kept / "out.txt", c.old);
    if (c.shared) {
      ASSERT_EQ(
          Shell("cp --reflink=always '" + (kept / "out.txt").string() + "' '" + (disk.Path() / "copy").string() + "'"),
          0);
    }
    if (c.nearlyFull) {
      Shell("sync");  // the old file's blocks taken before the free space is read (btrfs allocates late)
      ASSERT_EQ(Shell("fallocate -l " + std::to_string(disk.FreeBytes() - size * 3 / 2) + " '" +
                      (disk.Path() / "filler").string() + "'"),
                0);
    }
    ASSERT_EQ(Shell("chattr +a '" + kept.string() + "'"), 0);
    int status = -1;
    // A sanitized program must load its runtime first.
    if (c.overQuota && kSanitized) continue;
    const std::string err = ShellOutput((c.overQuota ? "LD_PRELOAD='" KESTROVA_QUOTA_SHIM "' " : "") +
                                            std::string("'" KESTROVA_CONVERT "' '") + (dir / "big.gsi").string() +
                                            "' '" + (kept / "out.txt").string() + "' 2>&1",
                                        status);
    Shell("chattr -a '" + kept.string() + "'");
    if (c.reason.empty()) {
      EXPECT_EQ(status, kExitConverted) << err;
      EXPECT_TRUE(ReadBytes(kept / "out.txt") == converted);
    } else {
      EXPECT_EQ(status, kExitReadWriteFailed) << err;
      EXPECT_EQ(
          err, "kestrova-convert: " + (kept / "out.txt").string() + ": cannot write the data file: " + c.reason + "\n");
      EXPECT_TRUE(ReadBytes(kept / "out.txt") == c.old);
    }
    EXPECT_EQ(Entries(kept), std::vector<std::string>{"out.txt"});
  }
}

// A plan that cannot take its place once the data file has (written over in place
// where the file system cannot set space aside for it) has a status of its own,
// and the message says the data file is in place.
TEST(KestrovaConvertOnFileSystems, APlanThatFailsLastSaysTheDataFileIsInPlace) {
  const Mounted disk("mkfs.ext2 -q -F -m 0 IMG", "mount DEV MNT");
  if (!disk.Ready()) GTEST_SKIP() << "needs root, loop devices and mkfs.ext2";
  const fs::path kept = disk.Path() / "kept";
  fs::create_directory(kept);
  fs::copy_file(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi", disk.Path() / "site.gsi");
  WriteBytes(kept / "plan.svg", "<svg/>\n");
  ASSERT_EQ(Shell("chattr +a '" + kept.string() + "'"), 0);
  int status = -1;
  const std::string err =
      ShellOutput("cd '" + disk.Path().string() +
                      "' && '" KESTROVA_CONVERT "' -q --points csv --plot kept/plan.svg site.gsi out.csv 2>&1",
                  status);
  Shell("chattr -a '" + kept.string() + "'");
  EXPECT_EQ(status, kExitPlanNotWritten);
  EXPECT_EQ(err,
            "kestrova-convert: kept/plan.svg: cannot write the plan: the file system cannot set space aside for the "
            "larger new content, so it is not written over; the data file out.csv is in place\n");
  EXPECT_EQ(ReadBytes(kept / "plan.svg"), "<svg/>\n");
  EXPECT_NE(ReadBytes(disk.Path() / "out.csv").find("S1,1000.0000,2000.0000,100.0000,STAKE"), std::string::npos);
}

// On a stick that folds letter case, names that differ only in case are one file,
// although FUSE gives each spelling its own number, and so are folders: a GSI
// file is never replaced by its own conversion or plan, a plan never takes the
// data file's place, and two data files of one run never share a name; on both
// FUSE servers of such sticks. Long UTF-8 names work there too (exFAT refuses
// half a character).
TEST(KestrovaConvertOnFileSystems, NamesThatDifferInCaseAreOneFileOnAStick) {
  const struct {
    const char* name;
    const char* make;
    const char* mount;
    bool longNames;  // fusefat keeps names short
  } sticks[] = {{"exFAT", "mkfs.exfat IMG", "mount.exfat-fuse DEV MNT", true},
                {"FAT", "mkfs.vfat IMG", "fusefat -o rw+ DEV MNT", false}};
  for (const auto& kind : sticks) {
    SCOPED_TRACE(kind.name);
    const Mounted stick(kind.make, kind.mount);
    if (!stick.Ready()) GTEST_SKIP() << "needs root, loop devices, FUSE and the tools to make " << kind.name;
    const fs::path at = stick.Path();
    const std::string gsi = ReadBytes(kSample);
    fs::create_directories(at / "in1");
    fs::create_directories(at / "in2");
    fs::create_directories(at / "out");
    fs::create_directories(at / "Sub");
    const std::string points = ReadBytes(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi");
    for (const char* name :
         {"site.gsi", "p1.gsi", "P1.TXT", "in1/A.gsi", "in2/a.gsi", "in.gsi", "Sub/p1.gsi", "Sub/p1.txt"}) {
      WriteBytes(at / name, gsi);
    }
    WriteBytes(at / "Sub/site.gsi", points);
    const std::string longName = "a" + [] {
      std::string accents;
      for (int i = 0; i < 124; ++i) accents += "\xc3\xa9";  // é: 253 bytes in all
      return accents;
    }() + ".txt";
    const struct {
      const char* name;
      std::string args;
      int status;
      std::string err;
    } cases[] = {
        {"its own name in capitals", "site.gsi SITE.GSI", kExitOutputNotOpened,
         "kestrova-convert: SITE.GSI: cannot create the data file: is the same file as the input\n"},
        {"two inputs, one data file", "-d out in1/A.gsi in2/a.gsi", kExitOutputNotOpened,
         "kestrova-convert: out/a.txt: cannot create the data file of in2/a.gsi: it is the data file of in1/A.gsi "
         "already\n"},
        {"a data file that is an input", "-d . p1.gsi P1.TXT", kExitOutputNotOpened,
         "kestrova-convert: ./p1.txt: cannot create the data file of p1.gsi: it is also one of the GSI files to "
         "convert\n"
         "kestrova-convert: ./P1.txt: cannot create the data file: is the same file as the input\n"},
        {"a long UTF-8 name", "in.gsi '" + longName + "'", kExitConverted, ""},
        {"its folder in capitals", "Sub/site.gsi SUB/site.gsi", kExitOutputNotOpened,
         "kestrova-convert: SUB/site.gsi: cannot create the data file: is the same file as the input\n"},
        {"its folder and name in capitals", "Sub/site.gsi SUB/SITE.GSI", kExitOutputNotOpened,
         "kestrova-convert: SUB/SITE.GSI: cannot create the data file: is the same file as the input\n"},
        {"a plan named as the GSI file", "--points csv --plot SUB/SITE.GSI Sub/site.gsi Sub/out.csv",
         kExitOutputNotOpened,
         "kestrova-convert: SUB/SITE.GSI: cannot create the plan: is the same file as the input; nothing was "
         "converted\n"},
        {"a plan named as the new data file", "--points csv --plot SUB/out.csv Sub/site.gsi Sub/out.csv",
         kExitOutputNotOpened,
         "kestrova-convert: SUB/out.csv: cannot create the plan: is the data file of this run; nothing was "
         "converted\n"},
        {"a data file that is an input, its folder in capitals", "-d SUB Sub/p1.gsi Sub/p1.txt", kExitOutputNotOpened,
         "kestrova-convert: SUB/p1.txt: cannot create the data file of Sub/p1.gsi: it is also one of the GSI files to "
         "convert\n"
         "kestrova-convert: SUB/p1.txt: cannot create the data file: is the same file as the input\n"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      if (c.args.find(longName) != std::string::npos && !kind.longNames) continue;
      int status = -1;
      const std::string err =
          ShellOutput("cd '" + at.string() + "' && '" KESTROVA_CONVERT "' -q " + c.args + " 2>&1", status);
      EXPECT_EQ(status, c.status);
      EXPECT_EQ(err, c.err);
    }
    for (const char* name : {"site.gsi", "P1.TXT", "in1/A.gsi", "in2/a.gsi", "Sub/p1.gsi", "Sub/p1.txt"})
      EXPECT_EQ(ReadBytes(at / name), gsi) << name;
    EXPECT_EQ(ReadBytes(at / "Sub/site.gsi"), points);
    EXPECT_EQ(Entries(at / "Sub"), (std::vector<std::string>{"p1.gsi", "p1.txt", "site.gsi"}));
    EXPECT_EQ(ReadBytes(at / "out/A.txt"), kExpected);
    if (kind.longNames) {
      EXPECT_EQ(ReadBytes(at / longName), kExpected);
    }
    EXPECT_EQ(Entries(at / "out"), std::vector<std::string>{"A.txt"});
  }
}

// Where names keep their case, the same names are different files.
TEST(KestrovaConvertOnFileSystems, NamesThatDifferInCaseAreTwoFilesElsewhere) {
  TempDir dir;
  WriteBytes(dir / "site.gsi", ReadBytes(kSample));
  fs::create_directories(dir / "in1");
  fs::create_directories(dir / "in2");
  WriteBytes(dir / "in1/A.gsi", ReadBytes(kSample));
  WriteBytes(dir / "in2/a.gsi", ReadBytes(kSample));
  EXPECT_EQ(Shell("cd '" + dir.Path().string() + "' && '" KESTROVA_CONVERT "' -q site.gsi SITE.GSI"), kExitConverted);
  EXPECT_EQ(Shell("cd '" + dir.Path().string() + "' && '" KESTROVA_CONVERT "' -q -d . in1/A.gsi in2/a.gsi"),
            kExitConverted);
  EXPECT_EQ(ReadBytes(dir / "SITE.GSI"), kExpected);
  EXPECT_EQ(ReadBytes(dir / "A.txt"), kExpected);
  EXPECT_EQ(ReadBytes(dir / "a.txt"), kExpected);
}

}  // namespace
}  // namespace kestrova::cli
