// The levelling conversion: a table per rule, a real level's file, and level
// files made here whose result lines hold the heights of the same readings.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "convert_lines.h"
#include "kestrova/kestrova.h"
#include "levelling_converter.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

std::string Convert(const std::string& text, RunSummary* summary = nullptr, bool header = false) {
  ConvertOptions options;
  options.summary = summary;
  options.conversion = Conversion::Levelling;
  options.header = header;
  return test::ConvertLines<LevellingConverter>(text, options);
}

// GSI-16 words: a value in 1/100000 m (unit 8) unless another unit is given.
std::string Word(const std::string& key, long long value, char unit = '8') {
  char text[32];
  std::snprintf(text, sizeof text, "%s%c%c%016lld ", key.c_str(), unit, value < 0 ? '-' : '+',
                value < 0 ? -value : value);
  return text;
}
std::string Point(const std::string& id) { return "*110001+" + std::string(16 - id.size(), '0') + id + " "; }
std::string LineStart(char method) { return std::string("*410001+000000000?......") + method + " \n"; }
std::string Start(const std::string& id, long long height) { return Point(id) + Word("83..0", height) + "\n"; }
// A reading of `word` (331 ...) on the staff at `id`, `distance` away.
std::string Sight(const std::string& id, int word, long long reading, long long distance) {
  std::string key = std::to_string(word);
  key += ".0";
  return Point(id) + Word("32...", distance) + Word(key, reading) + "\n";
}

TEST(LevellingConversion, ReducesEachMethod) {
  const struct {
    const char* name;
    std::string lines;
    const char* output;
  } cases[] = {
      // dh = 1.5 - 1.2 = 0.3
      {"BF",
       LineStart('1') + Start("A", 10000000) + Sight("A", 331, 150000, 2000000) + Sight("B", 332, 120000, 2100000),
       "A,B,20.000,21.000,0.30000,100.30000\r\n"},
      // dh = ((1.5 - 1.2) + (1.50002 - 1.20003)) / 2 = 0.299995, half up 0.30000
      {"BFFB",
       LineStart('2') + Start("A", 0) + Sight("A", 331, 150000, 2000000) + Sight("B", 332, 120000, 2100000) +
           Sight("B", 336, 120003, 2100100) + Sight("A", 335, 150002, 2000100),
       "A,B,20.001,21.001,0.30000,0.30000\r\n"},
      // The second set-up reads fore first: the words say which is which.
      {"aBF",
       LineStart('3') + Start("A", 0) + Sight("A", 331, 150000, 2000000) + Sight("B", 332, 120000, 2000000) +
           Sight("C", 332, 110000, 1000000) + Sight("B", 331, 100000, 1000000),
       "A,B,20.000,20.000,0.30000,0.30000\r\nB,C,10.000,10.000,-0.10000,0.20000\r\n"},
      {"aBFFB",
       LineStart('4') + Start("A", 0) + Sight("A", 331, 150000, 1000000) + Sight("B", 332, 120000, 1000000) +
           Sight("B", 336, 120000, 1000000) + Sight("A", 335, 150000, 1000000) + Sight("C", 332, 110000, 1000000) +
           Sight("B", 331, 100000, 1000000) + Sight("B", 335, 100000, 1000000) + Sight("C", 336, 110000, 1000000),
       "A,B,10.000,10.000,0.30000,0.30000\r\nB,C,10.000,10.000,-0.10000,0.20000\r\n"},
      // Each from the back reading: 1.5 - 1.0 and 1.5 - 2.0; written before the fore point.
      {"intermediate sights",
       LineStart('1') + Start("A", 0) + Sight("A", 331, 150000, 2000000) + Sight("I1", 333, 100000, 500000) +
           Sight("I2", 333, 200000, 700000) + Sight("B", 332, 120000, 2000000),
       "A,I1,20.000,5.000,0.50000,0.50000\r\nA,I2,20.000,7.000,-0.50000,-0.50000\r\n"
       "A,B,20.000,20.000,0.30000,0.30000\r\n"},
      // An unnamed change point is "0"; an upside-down staff reads below zero.
      {"change point and negative reading",
       LineStart('1') + Start("A", 0) + Sight("A", 331, 150000, 1000000) + Sight("", 332, -50000, 1000000) +
           Sight("", 331, 100000, 1000000) + Sight("B", 332, 100000, 1000000),
       "A,0,10.000,10.000,2.00000,2.00000\r\n0,B,10.000,10.000,0.00000,2.00000\r\n"},
      {"GSI-8",
       "410001+?......1 \n110001+0000000A 83..08+10000000 \n110002+0000000A 32...8+02000000 331.08+00150000 \n"
       "110003+0000000B 32...8+02000000 332.08+00120000 \n",
       "A,B,20.000,20.000,0.30000,100.30000\r\n"},
      // 1.5 ft = 0.4572 m, 1.2 ft = 0.36576 m, 10 ft = 3.048 m
      {"feet",
       LineStart('1') + Start("A", 0) + Point("A") + Word("32...", 10000, '1') + Word("331.0", 1500, '1') + "\n" +
           Point("B") + Word("32...", 10000, '1') + Word("332.0", 1200, '1') + "\n",
       "A,B,3.048,3.048,0.09144,0.09144\r\n"},
      {"no start height", LineStart('1') + Sight("A", 331, 150000, 2000000) + Sight("B", 332, 120000, 2000000),
       "A,B,20.000,20.000,0.30000,\r\n"},
      // The end of the file cuts the BFFB set-up short: reduced from its first pair.
      {"cut short",
       LineStart('2') + Start("A", 0) + Sight("A", 331, 150000, 2000000) + Sight("B", 332, 120000, 2000000),
       "A,B,20.000,20.000,0.30000,0.30000\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.lines), c.output);
  }
}

TEST(LevellingConversion, SummarisesEachLineAndWhatItCouldNotReduce) {
  RunSummary summary;
  const std::string output =
      Convert(Sight("X", 331, 100000, 1000000) +  // before any line
                  LineStart('2') + Start("A", 10000000) + Sight("A", 331, 150000, 2000000) +
                  Sight("B", 332, 120000, 2100000) + Point("B") + Word("571.0", 0) + Word("83..0", 10030002) + "\n" +
                  Sight("C", 332, 100000, 1000000) +  // a fore sight without a back sight
                  LineStart('1') + Sight("D", 331, 100000, 1000000) + Sight("E", 332, 100000, 1000000),
              &summary, true);
  EXPECT_EQ(output,
            "from,to,back distance [m],fore distance [m],dh [m],height [m]\r\n"
            "A,B,20.000,21.000,0.30000,100.30000\r\nD,E,10.000,10.000,0.00000,\r\n");
  ASSERT_EQ(summary.levelling.lines.size(), 2u);
  const LevellingLine& first = summary.levelling.lines[0];
  EXPECT_EQ(first.method, 2);
  EXPECT_EQ(first.setUps, 1u);
  EXPECT_EQ(first.startPoint + " " + first.startHeight + " " + first.endPoint + " " + first.endHeight,
            "A 100.00000 B 100.30000");
  EXPECT_EQ(first.length + " " + first.balance, "41.000 -1.000");
  EXPECT_EQ(summary.levelling.cutShort, 1u);
  EXPECT_EQ(summary.levelling.heightMismatches, 1u);  // 100.30002 recorded: 0.00002 off
  EXPECT_EQ(summary.levelling.firstMismatch, "B: 100.30002 / 100.30000");
  EXPECT_EQ(summary.levelling.readingsOutside, 2u);
  EXPECT_EQ(summary.levelling.linesWithoutStart, 1u);

  // A file of many lines tells the first hundred.
  RunSummary many;
  std::string lines;
  for (int i = 0; i < 150; ++i) lines += LineStart('1');
  Convert(lines, &many);
  EXPECT_EQ(many.levelling.lines.size(), LevellingCounts::kLinesTold);
  EXPECT_EQ(many.levelling.linesNotTold, 50u);
}

// GeoComPy's DNA file: one BFFB set-up from G (83 = 0) to 1, worked out by hand:
// B1 1.26139, F1 1.15233, F2 1.15235, B2 1.26138 (unit 8); dh = ((1.26139 -
// 1.15233) + (1.26138 - 1.15235)) / 2 = 0.109045, rounded half up 0.10905, which
// the instrument recorded (83 of its result line); back distance (22.75233 +
// 22.74740) / 2 = 22.749865, fore (23.31743 + 23.31222) / 2 = 23.314825; length
// 46.06469 and balance -0.56496, as its words 574 and 573 say.
TEST(LevellingConversion, AgreesWithARealLevel) {
  const fs::path sample = fs::path(KESTROVA_SOURCE_DIR) / "../shared/gsi-samples/geocompy_dna_data.gsi";
  if (!fs::exists(sample)) GTEST_SKIP() << "no ../shared/gsi-samples beside the sources";
  RunSummary summary;
  EXPECT_EQ(Convert(test::ReadBytes(sample), &summary), "G,1,22.750,23.315,0.10905,0.10905\r\n");
  EXPECT_EQ(summary.levelling.heightMismatches, 0u);
  ASSERT_EQ(summary.levelling.lines.size(), 1u);
  EXPECT_EQ(summary.levelling.lines[0].length + " " + summary.levelling.lines[0].balance, "46.065 -0.565");
}

// Level files made here: random lines of random methods, each set-up followed by
// the result line a level writes, its 83 the height computed in whole 1/200000 m
// from the same readings (the exact BFFB mean); the conversion must agree with
// every one of them and end each line at the last of them.
TEST(LevellingConversion, AgreesWithTheResultsOfGeneratedLines) {
  std::mt19937 random(37);
  const auto pick = [&](int below) { return static_cast<long long>(random() % static_cast<unsigned>(below)); };
  for (int file = 0; file < 200; ++file) {
    const int method = static_cast<int>(pick(4)) + 1;
    const bool twoPairs = method == 2 || method == 4;
    const long long start = pick(20000000) - 10000000;
    std::string text = LineStart(static_cast<char>('0' + method)) + Start("BM", start);
    long long twiceHeight = 2 * start;  // in 1/200000 m
    const int setUps = static_cast<int>(pick(12)) + 1;
    std::string expectedEnd;
    for (int setUp = 0; setUp < setUps; ++setUp) {
      // Appended, not "P" + ...: GCC 12 warns falsely (-Wrestrict) on that.
      const std::string back = setUp == 0 ? std::string("BM") : std::string("P").append(std::to_string(setUp));
      const std::string fore = std::string("P").append(std::to_string(setUp + 1));
      const long long b1 = pick(400000) - 20000, f1 = pick(400000) - 20000;
      const long long b2 = b1 + pick(7) - 3, f2 = f1 + pick(7) - 3;
      const bool reversed = (method == 3 || method == 4) && setUp % 2 == 1;
      const std::string backSight = Sight(back, 331, b1, pick(5000000)),
                        foreSight = Sight(fore, 332, f1, pick(5000000));
      text += reversed ? foreSight + backSight : backSight + foreSight;
      if (pick(3) == 0) text += Sight(std::string("I").append(std::to_string(setUp)), 333, pick(300000), pick(3000000));
      if (twoPairs) {
        const std::string fore2 = Sight(fore, 336, f2, pick(5000000)), back2 = Sight(back, 335, b2, pick(5000000));
        text += reversed ? back2 + fore2 : fore2 + back2;
        twiceHeight += (b1 - f1) + (b2 - f2);
      } else {
        twiceHeight += 2 * (b1 - f1);
      }
      // The instrument's 83, rounded half up to its last decimal.
      const long long recorded = twiceHeight >= 0 ? (twiceHeight + 1) / 2 : -((-twiceHeight + 1) / 2);
      text += Point(fore) + Word("571.0", 0) + Word("572.0", 0) + Word("83..0", recorded) + "\n";
      char height[32];
      std::snprintf(height, sizeof height, "%s%lld.%05lld", recorded < 0 ? "-" : "", std::llabs(recorded) / 100000,
                    std::llabs(recorded) % 100000);
      expectedEnd = height;
    }
    RunSummary summary;
    const std::string output = Convert(text, &summary);
    SCOPED_TRACE(text);
    EXPECT_EQ(summary.levelling.heightMismatches, 0u);
    EXPECT_EQ(summary.levelling.readingsOutside, 0u);
    ASSERT_EQ(summary.levelling.lines.size(), 1u);
    EXPECT_EQ(summary.levelling.lines[0].setUps, static_cast<std::uint64_t>(setUps));
    EXPECT_EQ(summary.levelling.lines[0].endHeight, expectedEnd);
    ASSERT_FALSE(output.empty());
  }
}

}  // namespace
}  // namespace kestrova
