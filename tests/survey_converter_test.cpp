// The survey conversion line by line: each unit, each fallback, the empty
// fields, the heights carried from line to line, and lines of a real file worked
// out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "convert_lines.h"
#include "exact_number.h"
#include "kestrova/kestrova.h"
#include "survey_converter.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// The data lines of `text` (its lines read as the run reads them) through a
// survey conversion.
std::string Convert(const std::string& text, Conversion conversion = Conversion::SurveyGon, bool header = false,
                    RunSummary* summary = nullptr, MeasureUnit length = MeasureUnit::Metre) {
  ConvertOptions options;
  options.summary = summary;
  options.conversion = conversion;
  options.header = header;
  options.length = length;
  return test::ConvertLines<SurveyConverter>(text, options);
}

// A GSI-16 measurement block of point 7 with these words after word 11, and the
// same ended at LF.
std::string Bare(const std::string& words) { return "*110001+0000000000000007 " + words; }
std::string Block(const std::string& words) { return Bare(words) + "\n"; }

const std::string kHz = "21.322+0000000010000000 ";  // 100 gon
const std::string kSd = "31..08+0000000001000000 ";  // 10 m

TEST(SurveyConversion, ReadsEveryAngleUnit) {
  const struct {
    const char* name;
    std::string words;
    Conversion conversion;
    const char* line;
  } cases[] = {
      {"gon in gon", kHz + kSd, Conversion::SurveyGon, "7,100.00000,,10.0000,,\r\n"},
      {"gon in degrees", kHz + kSd, Conversion::SurveyDegrees, "7,90.00000,,10.0000,,\r\n"},
      {"degrees", "21.323+0000000004550000 " + kSd, Conversion::SurveyGon, "7,50.55556,,10.0000,,\r\n"},
      // 45 deg 30' 15.0" = 45.5041666 deg = 50.5601851 gon
      {"DMS in degrees", "21.324+0000000004530150 " + kSd, Conversion::SurveyDegrees, "7,45.50417,,10.0000,,\r\n"},
      {"DMS in gon", "21.324+0000000004530150 " + kSd, Conversion::SurveyGon, "7,50.56019,,10.0000,,\r\n"},
      {"mil", "21.325+0000000016000000 " + kSd, Conversion::SurveyGon, "7,100.00000,,10.0000,,\r\n"},
      {"mil in degrees", "21.325+0000000000010000 " + kSd, Conversion::SurveyDegrees, "7,0.05625,,10.0000,,\r\n"},
      {"negative", "21.322-0000000000000001 " + kSd, Conversion::SurveyGon, "7,-0.00001,,10.0000,,\r\n"},
      {"DMS minutes past 59", "21.324+0000000004560000 " + kSd, Conversion::SurveyGon, "7,,,10.0000,,\r\n"},
      {"unknown unit", "21.329+0000000010000000 " + kSd, Conversion::SurveyGon, "7,,,10.0000,,\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(Block(c.words), c.conversion), c.line);
  }
}

// Every length in one unit, whatever units the words are in: 12.345 m =
// 40.50197 ft, 12.345 ft = 3.762756 m (a foot is 0.3048 m exactly).
TEST(SurveyConversion, WritesEveryLengthInTheChosenUnit) {
  const struct {
    const char* name;
    std::string words;
    const char* metres;
    const char* feet;
  } cases[] = {
      {"mm", "31...0+0000000000012345 ", "7,100.00000,,12.3450,,\r\n", "7,100.00000,,40.5020,,\r\n"},
      {"1/1000 ft", "31...1+0000000000012345 ", "7,100.00000,,3.7628,,\r\n", "7,100.00000,,12.3450,,\r\n"},
      {"1/10 mm", "31...6+0000000000123450 ", "7,100.00000,,12.3450,,\r\n", "7,100.00000,,40.5020,,\r\n"},
      {"1/10000 ft", "31...7+0000000000123450 ", "7,100.00000,,3.7628,,\r\n", "7,100.00000,,12.3450,,\r\n"},
      {"1/100 mm", "31...8+0000000001234500 ", "7,100.00000,,12.3450,,\r\n", "7,100.00000,,40.5020,,\r\n"},
      {"feet and metres in one line", "31...1+0000000000010000 32...0+0000000000003048 ",
       "7,100.00000,,3.0480,3.0480,\r\n", "7,100.00000,,10.0000,10.0000,\r\n"},
      {"unknown length unit", "31...9+0000000000003048 ", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(Block(kHz + c.words)), c.metres);
    EXPECT_EQ(Convert(Block(kHz + c.words), Conversion::SurveyGon, false, nullptr, MeasureUnit::Foot), c.feet);
  }
}

TEST(SurveyConversion, ComputesWhatTheFileLeavesOut) {
  const std::string station =
      "*110001+00000000000000S1 84..18+0000000000100000 86..18+0000000000100000 "
      "88..18+0000000000150000\n";
  const std::string vertical50 = "22.322+0000000005000000 ";   // 50 gon from the zenith: 45 degrees
  const std::string vertical100 = "22.322+0000000010000000 ";  // horizontal
  const struct {
    const char* name;
    std::string lines;
    const char* output;
  } cases[] = {
      // HD = 10 sin 45 deg = 7.0710678
      {"horizontal distance from SD and V", Block(kHz + vertical50 + kSd), "7,100.00000,50.00000,10.0000,7.0711,\r\n"},
      {"word 32 wins", Block(kHz + vertical50 + kSd + "32..08+0000000000900000 "),
       "7,100.00000,50.00000,10.0000,9.0000,\r\n"},
      // dH = 83 - 86 = 2.5 - 1.0
      {"83 minus the station's 86", station + Block(kHz + kSd + "83..18+0000000000250000 "),
       "7,100.00000,,10.0000,,1.5000\r\n"},
      // dH = ih + SD cos V - th = 1.5 + 0 - 1.3
      {"ih + SD cos V - th", station + Block(kHz + vertical100 + kSd + "87..18+0000000000130000 "),
       "7,100.00000,100.00000,10.0000,10.0000,0.2000\r\n"},
      // 1.5 + 10 cos 45 deg - 1.3 = 7.2710678
      {"the reflector height carried on",
       station + Block(kHz + "87..18+0000000000130000 " + kSd + vertical100) + Block(kHz + vertical50 + kSd),
       "7,100.00000,100.00000,10.0000,10.0000,0.2000\r\n7,100.00000,50.00000,10.0000,7.0711,7.2711\r\n"},
      // A measurement's own ih (2.0) is used and carried on.
      {"the instrument height of a measurement line",
       station + Block(kHz + vertical100 + kSd + "87..18+0000000000130000 88..18+0000000000200000 ") +
           Block(kHz + vertical100 + kSd),
       "7,100.00000,100.00000,10.0000,10.0000,0.7000\r\n7,100.00000,100.00000,10.0000,10.0000,0.7000\r\n"},
      {"a station without 86 is computed",
       "*110001+00000000000000S1 84..18+0000000000100000 88..18+0000000000150000\n" +
           Block(kHz + vertical100 + kSd + "83..18+0000000000250000 87..18+0000000000150000 "),
       "7,100.00000,100.00000,10.0000,10.0000,0.0000\r\n"},
      {"no reflector height", station + Block(kHz + vertical100 + kSd), "7,100.00000,100.00000,10.0000,10.0000,\r\n"},
      {"no instrument height", Block(kHz + vertical100 + kSd + "87..18+0000000000130000 "),
       "7,100.00000,100.00000,10.0000,10.0000,\r\n"},
      {"dashes are no value",
       station + Block(kHz + vertical100 + kSd + "83..18+00000000000----- 87..18+0000000000150000 "),
       "7,100.00000,100.00000,10.0000,10.0000,0.0000\r\n"},
      {"no vertical angle", station + Block(kHz + kSd + "87..18+0000000000130000 "), "7,100.00000,,10.0000,,\r\n"},
      {"no slope distance: dropped", Block(kHz + vertical100), ""},
      {"a slope distance of 0: dropped", Block(kHz + "31..08+0000000000000000 "), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.lines), c.output);
  }
}

TEST(SurveyConversion, ReadsLinesAndWordsAsInstrumentsWriteThem) {
  const struct {
    const char* name;
    std::string text;
    const char* output;
  } cases[] = {
      {"lone CR line ends and blank lines",
       std::string(1, '\r').append(Bare(kHz + kSd)).append("\r\r").append(Bare(kHz + kSd)),
       "7,100.00000,,10.0000,,\r\n7,100.00000,,10.0000,,\r\n"},
      {"GSI-8", "110012+000PT012 21.322+10000000 31..00+00010000 \n", "PT012,100.00000,,10.0000,,\r\n"},
      {"GSI-8 beside GSI-16", "110012+00000012 21.322+10000000 31..00+00010000\n" + Block(kHz + kSd),
       "12,100.00000,,10.0000,,\r\n7,100.00000,,10.0000,,\r\n"},
      {"point id of zeros", "*110001+0000000000000000 " + kHz + kSd + "\n", "0,100.00000,,10.0000,,\r\n"},
      {"no point word", kHz + kSd + "\n", "0,100.00000,,10.0000,,\r\n"},
      {"last word without blank", Block(kHz + "31..08+0000000001000000"), "7,100.00000,,10.0000,,\r\n"},
      {"blanks and tabs before the block and its words", " \t " + Block("\t" + kHz + " " + kSd),
       "7,100.00000,,10.0000,,\r\n"},
      {"a point id with a comma and a quote, quoted", "*110001+00000000000A,\"B7 " + kHz + kSd + "\n",
       "\"A,\"\"B7\",100.00000,,10.0000,,\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.text), c.output);
  }
}

// The header names the chosen unit, whatever unit the first line is in.
TEST(SurveyConversion, HeaderNamesTheUnits) {
  const std::string feetThenMetres = Block(kHz + "31...1+0000000000010000 ") + Block(kHz + "31...0+0000000000003048 ");
  EXPECT_EQ(Convert(feetThenMetres, Conversion::SurveyDegrees, true),
            "point,Hz [deg],V [deg],SD [m],HD [m],dH [m]\r\n7,90.00000,,3.0480,,\r\n7,90.00000,,3.0480,,\r\n");
  EXPECT_EQ(Convert(feetThenMetres, Conversion::SurveyGon, true, nullptr, MeasureUnit::Foot),
            "point,Hz [gon],V [gon],SD [ft],HD [ft],dH [ft]\r\n7,100.00000,,10.0000,,\r\n7,100.00000,,10.0000,,\r\n");
  EXPECT_EQ(Convert("", Conversion::SurveyGon, true), "point,Hz [gon],V [gon],SD [m],HD [m],dH [m]\r\n");
}

// Where the sine or cosine is 0, 1/2 or 1 the exact value can end on a half:
// rounded up, as a value from the words is. The station: ih 2.4589, th 2.0654.
TEST(SurveyConversion, RoundsComputedValuesHalfUpAtTheTies) {
  const std::string station =
      "*110001+00000000000000S1 84..18+0000000000000000 88..18+0000000000245890 87..18+0000000000206540\n";
  const std::string sd = "31..08+0000000000123450 ";  // 1.2345 m: 0.61725 at 30 degrees
  const struct {
    const char* name;
    std::string words;
    const char* output;  // Hz, V in degrees, SD, HD, dH
  } cases[] = {
      // HD = SD exactly (70.19635), where the double of SD sin V lands below the half.
      {"V 90 degrees", "22.324+0000000009000000 31..08+0000000007019635 ",
       "7,90.00000,90.00000,70.1964,70.1964,0.3935\r\n"},
      {"V 100 gon", "22.322+0000000010000000 31..08+0000000007019635 ",
       "7,90.00000,90.00000,70.1964,70.1964,0.3935\r\n"},
      // HD = 0.61725; dH = 2.4589 + 1.2345 cos 30 - 2.0654 = 1.46261...
      {"V 30 degrees", "22.323+0000000003000000 " + sd, "7,90.00000,30.00000,1.2345,0.6173,1.4626\r\n"},
      {"V 30 degrees in DMS", "22.324+0000000003000000 " + sd, "7,90.00000,30.00000,1.2345,0.6173,1.4626\r\n"},
      // dH = 2.4589 + 1.2345 / 2 - 2.0654 = 1.01075
      {"V 60 degrees", "22.323+0000000006000000 " + sd, "7,90.00000,60.00000,1.2345,1.0691,1.0108\r\n"},
      // Face II: HD = SD |sin V|, positive as an instrument's own 32; dH below zero,
      // rounded half up on the magnitude.
      {"V 210 degrees", "22.323+0000000021000000 " + sd, "7,90.00000,210.00000,1.2345,0.6173,-0.6756\r\n"},
      // dH = 2.4589 + 0.17175 - 2.0654 = 0.56525
      {"V 0 gon", "22.322+0000000000000000 31..08+0000000000017175 ", "7,90.00000,0.00000,0.1718,0.0000,0.5653\r\n"},
      // HD = 0.17175 sin 180 = -0: no sign; dH = 2.4589 - 0.17175 - 2.0654 = 0.22175
      {"V 200 gon", "22.322+0000000020000000 31..08+0000000000017175 ",
       "7,90.00000,180.00000,0.1718,0.0000,0.2218\r\n"},
      {"V 180 degrees", "22.323+0000000018000000 31..08+0000000000017175 ",
       "7,90.00000,180.00000,0.1718,0.0000,0.2218\r\n"},
      {"V 540 degrees", "22.323+0000000054000000 31..08+0000000000017175 ",
       "7,90.00000,540.00000,0.1718,0.0000,0.2218\r\n"},
      // Every digit of the largest slope distance a word holds (sin 54 degrees =
      // 0.80901699437494742410, cos = 0.58778525229247312917).
      {"the largest slope distance", "22.322+0000000010000000 31..00+9999999999999999 ",
       "7,90.00000,90.00000,9999999999999.9990,9999999999999.9990,0.3935\r\n"},
      {"the largest slope distance at 60 gon", "22.322+0000000006000000 31..00+9999999999999999 ",
       "7,90.00000,54.00000,9999999999999.9990,8090169943749.4734,5877852522925.1242\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(station + Block(kHz + c.words), Conversion::SurveyDegrees), c.output);
  }
  // A height difference from the words that rounds to zero has no sign either.
  const std::string heights = "*110001+00000000000000S1 84..18+0000000000000000 86..18+0000000000000000\n";
  EXPECT_EQ(Convert(heights + Block(kHz + kSd + "83..18-0000000000000004 ")), "7,100.00000,,10.0000,,0.0000\r\n");
  EXPECT_EQ(Convert(heights + Block(kHz + kSd + "83..18-0000000000000005 ")), "7,100.00000,,10.0000,,-0.0001\r\n");
}

// Lines 1-3 of GeodePy's gsisample.gsi, worked out by hand:
//   station: 86 = 100.6701 m (unit 6), 88 = 1.6450 m, 87 = 0.
//   point 9: Hz 359 59' 56.1" = 359.9989167 deg = 399.9987963 gon;
//            V 93 25' 00.6" = 93.4168333 deg = 103.7964815 gon;
//            SD 57.8473 m, HD (word 32) 57.7445 m, no word 83, th = 1.4210 m:
//            dH = 1.6450 + 57.8473 cos 93.4168333 deg - 1.4210 = -3.2236789
//   point 10: Hz 18 42' 39.1" = 18.7108611 deg = 20.7898457 gon;
//            V 92 13' 38.9" = 92.2274722 deg = 102.4749691 gon; th = 0:
//            dH = 1.6450 + 70.3127 cos 92.2274722 deg - 0 = -1.0878389
TEST(SurveyConversion, AgreesWithLinesWorkedOutByHand) {
  const std::string lines =
      "*110001+0000000000000008 84..16+0000000009999994 85..16+0000000010494655 86..16+0000000001006701 "
      "87..16+0000000000000000 88..16+0000000000016450\n"
      "*110002+0000000000000009 21.324+0000000035959561 22.324+0000000009325006 31..06+0000000000578473 "
      "32..16+0000000000577445 87..16+0000000000014210 88..16+0000000000016450 \n"
      "*110003+0000000000000010 21.324+0000000001842391 22.324+0000000009213389 31..06+0000000000703127 "
      "32..16+0000000000702596 87..16+0000000000000000 88..16+0000000000016450 \n";
  EXPECT_EQ(Convert(lines, Conversion::SurveyGon),
            "9,399.99880,103.79648,57.8473,57.7445,-3.2237\r\n"
            "10,20.78985,102.47497,70.3127,70.2596,-1.0878\r\n");
  EXPECT_EQ(Convert(lines, Conversion::SurveyDegrees),
            "9,359.99892,93.41683,57.8473,57.7445,-3.2237\r\n"
            "10,18.71086,92.22747,70.3127,70.2596,-1.0878\r\n");
}

TEST(SurveyConversion, CountsWhatItComputedAndLeftEmpty) {
  RunSummary summary;
  // Unknown units count in every word the conversion reads, also on a line it
  // drops (the fourth: no slope distance; the fifth: one of 0).
  Convert(Block(kHz + "22.322+0000000005000000 " + kSd + "83..19+0000000000000001 ") + Block(kHz + kSd) +
              Block(kHz + "31...1+0000000000010000 ") +
              Block(kHz + "32...9+0000000000010000 83...9+0000000000000001 ") + Block(kHz + "31...0+0000000000000000 "),
          Conversion::SurveyGon, false, &summary);
  EXPECT_EQ(summary.measurementLines, 5u);
  EXPECT_EQ(summary.droppedWithoutDistance, 1u);
  EXPECT_EQ(summary.droppedZeroDistance, 1u);
  EXPECT_EQ(summary.dataLines, 3u);
  EXPECT_EQ(summary.survey.computedHorizontal, 1u);
  EXPECT_EQ(summary.survey.noHorizontal, 2u);
  EXPECT_EQ(summary.survey.noHeight, 3u);
  EXPECT_EQ(summary.measures.unknownUnitWords, 3u);
  EXPECT_EQ(summary.measures.unknownUnitWord, 83);
  EXPECT_EQ(summary.measures.unknownUnit, '9');
  EXPECT_TRUE(summary.measures.metresAndFeet);
  std::vector<FindingKind> kinds;
  for (const Finding& finding : FindingsOf(summary, WordScaling::Fixed)) kinds.push_back(finding.kind);
  EXPECT_EQ(kinds,
            (std::vector<FindingKind>{FindingKind::ComputedHorizontal, FindingKind::NoHorizontal, FindingKind::NoHeight,
                                      FindingKind::UnknownUnit, FindingKind::MetresAndFeet}));
}

// A lone CR ends a line in files of any size: the line reader's limit on one
// line's length does not see the whole file as one line.
TEST(SurveyConversion, ReadsCrOnlyFilesOfAnySize) {
  test::TempDir dir;
  const std::string line = Bare(kHz + kSd) + "\r";
  for (const std::size_t lines : {std::size_t{3}, (std::size_t{17} << 20) / line.size()}) {
    SCOPED_TRACE(lines);
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) text += line;
    test::WriteBytes(dir / "in.gsi", text);
    RunSummary summary;
    ASSERT_EQ(ConvertFile(dir / "in.gsi", dir / "out.txt", {WordScaling::Fixed, &summary, Conversion::SurveyGon}),
              ConvertDone);
    EXPECT_EQ(summary.linesRead, lines);
    EXPECT_EQ(summary.dataLines, lines);
    EXPECT_EQ(test::ReadBytes(dir / "out.txt").size(), lines * std::string("7,100.00000,,10.0000,,\r\n").size());
  }
}

// Kestrova's own sine and cosine agree with the C library's to a few units in
// the last place, whatever the angle's quadrant and unit.
TEST(SinCos, AgreesWithTheLibrary) {
  constexpr double kPi = 3.14159265358979323846;
  for (std::int64_t tenths = -7200000; tenths <= 7200000; tenths += 1237) {
    for (const int circle : {360, 400}) {
      const SineCosine both = SinCosOf({tenths, 10000}, circle);
      const double sine = both.sine.value, cosine = both.cosine.value;
      const double radians = static_cast<double>(tenths) / 10000 * 2 * kPi / circle;
      // The library's argument is rounded in radians: its error grows with the angle.
      const double tolerance = 4e-16 + std::fabs(radians) * 4.5e-16;
      EXPECT_NEAR(sine, std::sin(radians), tolerance) << tenths << " / " << circle;
      EXPECT_NEAR(cosine, std::cos(radians), tolerance) << tenths << " / " << circle;
    }
  }
  const SineCosine right = SinCosOf({100, 1}, 400);  // 100 gon: exactly 1 and 0
  EXPECT_EQ(right.sine.value, 1.0);
  EXPECT_EQ(right.cosine.value, 0.0);
}

// The same bits on every build: the sine and cosine must not depend on the
// compiler, its contraction of multiplications and additions (-ffp-contract), the
// processor or the system (this test runs on Linux and under Wine). The bits are
// those of the x86-64 GCC build, which AgreesWithTheLibrary holds to the library.
TEST(SinCos, GivesTheSameBitsOnEveryBuild) {
  const struct {
    Fraction angle;
    int circle;
    std::uint64_t sine, cosine;
  } cases[] = {
      {{0, 1}, 360, 0x0000000000000000u, 0x3ff0000000000000u},
      {{1, 100000}, 360, 0x3e876ce7d8722e88u, 0x3fefffffffffff77u},
      {{30, 1}, 360, 0x3fe0000000000000u, 0x3febb67ae8584cabu},  // sin 30 = 1/2 exactly
      {{45, 1}, 360, 0x3fe6a09e667f3bccu, 0x3fe6a09e667f3bcdu},
      {{60, 1}, 360, 0x3febb67ae8584cabu, 0x3fe0000000000000u},
      {{8999999, 100000}, 360, 0x3fefffffffffff77u, 0x3e876ce7d8722e88u},
      {{9000001, 100000}, 360, 0x3fefffffffffff77u, 0xbe876ce7d8722e88u},
      {{12345678, 100000}, 400, 0x3fedda2f0c194570u, 0xbfd70d263fe918a0u},
      {{35999999, 100000}, 360, 0xbe876ce7d8722e88u, 0x3fefffffffffff77u},
      {{-17, 10}, 400, 0xbf9b5757197e5874u, 0x3feffd1453b5b2adu},
      {{3599956, 10000}, 360, 0xbf1421973dad241eu, 0x3feffffffe6abbf6u},
      {{3370001, 36000}, 360, 0x3fefefbc1c1deea2u, 0xbfb01fc150f1579bu},
      {{10379648, 100000}, 400, 0x3feff17005f78a8eu, 0xbfae83d7a7fe1264u},
      {{1, 3}, 400, 0x3f75724e56b42a9eu, 0x3fefffe340b4d4f6u},
      {{7200000000000, 100000}, 360, 0x0000000000000000u, 0x3ff0000000000000u},
      {{2718281828, 100000}, 400, 0xbfd110635daff6ddu, 0x3feed773add07a0fu},
  };
  for (const auto& c : cases) {
    const SineCosine both = SinCosOf(c.angle, c.circle);
    const double sine = both.sine.value, cosine = both.cosine.value;
    const auto angle = static_cast<long long>(c.angle.numerator), over = static_cast<long long>(c.angle.denominator);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(sine), c.sine) << angle << "/" << over << " of " << c.circle;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(cosine), c.cosine) << angle << "/" << over << " of " << c.circle;
  }
}

// The real samples beside the sources (AgreesWithLinesWorkedOutByHand holds the
// same rules on lines inside the repository): one data line per measurement with
// a slope distance, six fields each, and the first data line in degrees as
// worked out from the file's words. gurob: Hz 35 45' 10.0" = 35.75278, V 91 17'
// 51.0" = 91.29750, SD 13825 mm, HD = 13.825 sin V = 13.8215; ertola: Hz 34.9694
// gon = 31.47246 deg, V 93.6436 gon = 84.27924 deg, SD and HD from 30485 and 30333
// mm, no dH (no station height, no reflector height); network: set up by a code
// block 41 (ih 43 = 1538 mm), th 1.565 m, V 99.55914 gon, SD 29.462 m: dH =
// 1.538 + 29.462 cos V - 1.565 = 0.17699.
TEST(SurveyConversion, ConvertsTheRealSamples) {
  const fs::path samples = fs::path(KESTROVA_SOURCE_DIR) / "../shared/gsi-samples";
  if (!fs::exists(samples)) GTEST_SKIP() << "no ../shared/gsi-samples beside the sources";
  const struct {
    const char* file;
    const char* firstLine;  // in degrees; empty: no data line
  } cases[] = {
      {"geocompy_dna_data.gsi", ""},
      {"geocompy_tps_data.gsi", "P0001,249.71750,83.60658,7.3493,7.3036,"},
      {"geodepy_gsisample.gsi", "9,359.99892,93.41683,57.8473,57.7445,-3.2237"},
      {"geoeasy_coords.gsi", ""},
      {"geoeasy_network.GSI", "BP03,152.11182,89.60323,29.4620,29.4613,0.1770"},
      {"tops_RILIEVO.gsi", "102,119.22390,93.40380,5.1650,5.1560,"},
      {"tops_leica_gsi16_gurob.gsi", "GDEM5415,35.75278,91.29750,13.8250,13.8215,-0.2890"},
      {"tops_leica_gsi8_ertola.gsi", "1,31.47246,84.27924,30.4850,30.3330,"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path copy = test::CopyInto(dir.Path(), samples / c.file);
    RunSummary summary;
    ASSERT_EQ(ConvertFile(copy, dir / "out.txt", {WordScaling::Fixed, &summary, Conversion::SurveyDegrees, false}),
              ConvertDone);
    const std::string data = test::ReadBytes(dir / "out.txt");
    EXPECT_EQ(data.substr(0, data.find("\r\n")), c.firstLine);
    std::size_t lines = 0;
    for (std::size_t start = 0; start < data.size(); start = data.find("\r\n", start) + 2, ++lines) {
      const std::string line = data.substr(start, data.find("\r\n", start) - start);
      EXPECT_EQ(std::count(line.begin(), line.end(), ','), 5) << line;
    }
    EXPECT_EQ(lines, summary.dataLines);
    EXPECT_EQ(summary.dataLines + summary.droppedWithoutDistance + summary.droppedZeroDistance,
              summary.measurementLines);
  }
}

}  // namespace
}  // namespace kestrova
