#include "key_positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova {
namespace {

const std::string kMeasurement =
    "*110003+0000000000001001 21.324+0000000020491475 22.324+0000000010217081 31..08+0000000027809167 "
    "32..08+0000000025613210 83..08+0000000008737786 ";

// Each case is a measurement line followed by a line of the same length that
// differs from it in one way: the remembered layout must serve only where the
// keys are the same.
TEST(KeyLocator, AgreesWithLocateKeysLineAfterLine) {
  const auto changed = [](std::size_t at, std::string bytes) {
    std::string line = kMeasurement;
    line.replace(at, bytes.size(), bytes);
    return line;
  };
  const struct {
    const char* name;
    std::string next;
  } cases[] = {
      {"other values", changed(8, "0000000000001002")},
      {"the same line", kMeasurement},
      {"another key", changed(25, "22")},
      {"a key made no key", changed(27, "-")},
      {"a blank made a digit", changed(48, "0")},
      {"a word start moved", changed(45, " 21.")},
      {"a blank inside a value", changed(40, " 84.")},
      {"a tab for a blank", changed(72, "\t")},
      {"another control byte for a blank", changed(72, "\x01")},
      {"a blank at the end dropped", kMeasurement.substr(0, kMeasurement.size() - 1) + "0"},
      {"a key in the last three bytes", changed(kMeasurement.size() - 4, " 84.")},
      {"the point word gone", changed(0, "+")},
      {"a station line", changed(25, "84..10+0000000209125629 86")},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.next.size(), kMeasurement.size()) << c.name;
    KeyLocator locator;
    for (const std::string& line : {kMeasurement, c.next, kMeasurement, c.next}) {
      EXPECT_EQ(locator.Locate(line), LocateKeys(line)) << c.name << ": " << line;
    }
  }
}

// Every length from empty to beyond the longest line a layout remembers (16 and
// 512 bytes are the bounds): each line twice (the second time from its layout),
// then a line of the same length with its last key changed. And lines with more
// word starts than a layout can hold (64), which are located anew each time.
TEST(KeyLocator, AgreesForEveryLength) {
  const std::string words = kMeasurement + kMeasurement + kMeasurement + kMeasurement;
  ASSERT_GT(words.size(), 530u);
  KeyLocator locator;
  for (std::size_t length = 0; length <= 530; ++length) {
    const std::string line = words.substr(0, length);
    std::string other = line;
    if (const std::size_t at = other.rfind(" 2"); at != std::string::npos && at + 2 < other.size()) {
      other[at + 2] = other[at + 2] == '1' ? '2' : '1';  // "21." <-> "22."
    }
    for (const std::string& next : {line, line, other, line}) {
      ASSERT_EQ(locator.Locate(next), LocateKeys(next)) << "length " << length << ": " << next;
    }
  }
  for (const std::size_t starts : {63u, 64u, 65u, 120u}) {
    std::string many;
    for (std::size_t i = 0; i < starts; ++i) many += i % 2 ? "21. " : "x ";
    std::string other = many;
    other[other.rfind("21.") + 1] = '2';  // the last key another
    for (const std::string& next : {many, many, other, many}) {
      ASSERT_EQ(locator.Locate(next), LocateKeys(next)) << starts << " word starts: " << next;
    }
  }
}

}  // namespace
}  // namespace kestrova
