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

// Lines too short or too long to remember, and one layout after another.
TEST(KeyLocator, AgreesForEveryLength) {
  KeyLocator locator;
  std::vector<std::string> lines = {"", "21.", "*11 21.", "83..08+0000000008737786", kMeasurement};
  lines.push_back(kMeasurement + std::string(400, 'x') + " 31..08+1");
  lines.push_back(kMeasurement.substr(0, 100));
  lines.push_back(kMeasurement.substr(0, 101));
  for (int round = 0; round < 2; ++round) {
    for (const std::string& line : lines) {
      EXPECT_EQ(locator.Locate(line), LocateKeys(line)) << line;
    }
  }
}

}  // namespace
}  // namespace kestrova
