// kestrova-convert's command when memory runs out at any one allocation: a
// status that says whether the data file was replaced, the data file old or
// new and whole, and nothing left beside it; never std::terminate.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "convert_command.h"
#include "temp_dir.h"
#include "test_files.h"

namespace {

// Allocations still allowed before one fails; negative: no failure armed.
std::atomic<long> g_allowed{-1};

void* Allocate(std::size_t size) {
  if (g_allowed.load() >= 0 && g_allowed.fetch_sub(1) == 0) throw std::bad_alloc();
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;
using kestrova::test::Entries;
using kestrova::test::ReadBytes;
using kestrova::test::TempDir;
using kestrova::test::WriteBytes;

// Runs the command with the allocation number `failing` failing; its status.
// `failed` tells whether the run came that far.
int RunFailingAt(long failing, const std::vector<std::string>& args, std::string& err, bool& failed) {
  std::ostringstream out, errors;
  g_allowed = failing;
  const int status = RunConvert(args, out, errors);
  failed = g_allowed.exchange(-1) < 0;
  err = errors.str();
  return status;
}

TEST(KestrovaConvert, AnAllocationFailureAnywhereLeavesTheDataFileWhole) {
  const std::string sample = ReadBytes(kestrova::test::kSample);
  const std::string expected = ReadBytes(kestrova::test::kSampleExpected);
  bool failed = true;
  for (long failing = 0; failed; ++failing) {
    SCOPED_TRACE("allocation " + std::to_string(failing) + " fails");
    TempDir dir;
    WriteBytes(dir / "a.gsi", sample);
    WriteBytes(dir / "b.gsi", sample);
    fs::create_directory(dir / "out");
    WriteBytes(dir / "out/a.txt", "earlier data\r\n");
    std::string err;
    const int status = RunFailingAt(
        failing, {"-d", (dir / "out").string(), (dir / "a.gsi").string(), (dir / "b.gsi").string()}, err, failed);
    // Where an opening needs memory (Windows' long paths), a failure to open is
    // the honest status; each but 0 says no data file was replaced.
    ASSERT_TRUE(status == kExitConverted || status == kExitOutOfMemory || status == kExitReadWriteFailed ||
                status == kExitInputNotOpened || status == kExitOutputNotOpened)
        << status << " " << err;
    // A failure before the first conversion stops the run; one during a
    // conversion leaves that data file as it was and the run goes on.
    const std::string a = ReadBytes(dir / "out/a.txt");
    EXPECT_TRUE(a == expected || a == "earlier data\r\n");
    if (err.find("a.gsi: cannot") != std::string::npos || err.find("a.txt: cannot") != std::string::npos) {
      EXPECT_EQ(a, "earlier data\r\n") << "74 means not replaced";
    }
    const auto names = Entries(dir / "out");
    EXPECT_TRUE(names == std::vector<std::string>{"a.txt"} || names == (std::vector<std::string>{"a.txt", "b.txt"}));
    if (fs::exists(dir / "out/b.txt")) {
      EXPECT_EQ(ReadBytes(dir / "out/b.txt"), expected);
    }
    if (!failed) {
      EXPECT_EQ(status, kExitConverted);
      EXPECT_EQ(a, expected);
      EXPECT_EQ(ReadBytes(dir / "out/b.txt"), expected);
    }
    ASSERT_LT(failing, 100000) << "the run never got through";
  }
}

// With a plan, memory may also run out while the plan is drawn: then neither the
// data file nor the plan is replaced, and the status says so.
TEST(KestrovaConvert, AnAllocationFailureWhilePlottingReplacesNeitherFile) {
  const std::string gsi = ReadBytes(fs::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi");
  const std::string oldData = "earlier data\r\n", oldPlan = "<svg/>\n";
  bool failed = true;
  for (long failing = 0; failed; ++failing) {
    SCOPED_TRACE("allocation " + std::to_string(failing) + " fails");
    TempDir dir;
    WriteBytes(dir / "site.gsi", gsi);
    WriteBytes(dir / "site.csv", oldData);
    WriteBytes(dir / "plan.svg", oldPlan);
    std::string err;
    const int status = RunFailingAt(
        failing, {"-q", "--points", "csv", "--plot", (dir / "plan.svg").string(), (dir / "site.gsi").string()}, err,
        failed);
    const std::string data = ReadBytes(dir / "site.csv"), plan = ReadBytes(dir / "plan.svg");
    if (status == kExitConverted) {
      EXPECT_NE(data, oldData);
      EXPECT_EQ(plan.rfind("<?xml", 0), 0u);
      EXPECT_EQ(plan.substr(plan.size() - 7), "</svg>\n");
    } else if (status == kExitPlanNotWritten) {
      EXPECT_NE(data, oldData) << err;
      EXPECT_EQ(plan, oldPlan) << err;
    } else {
      ASSERT_TRUE(status == kExitOutOfMemory || status == kExitReadWriteFailed || status == kExitInputNotOpened ||
                  status == kExitOutputNotOpened)
          << status << " " << err;
      EXPECT_EQ(data, oldData) << err;
      EXPECT_EQ(plan, oldPlan) << err;
    }
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"plan.svg", "site.csv", "site.gsi"}));
    if (!failed) {
      EXPECT_EQ(status, kExitConverted);
    }
    ASSERT_LT(failing, 100000) << "the run never got through";
  }
}

}  // namespace
}  // namespace kestrova::cli
