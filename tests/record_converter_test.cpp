/*
 * Feeds GSI lines to a CRecordConverter and compares what comes back with the expected data lines.
 * A line with word 84 is a station: it returns nothing and takes its height from word 86, and the
 * measurement lines after it subtract that height from word 83, so the order of the lines matters.
 * A value is a word's digits over 100000, here also for lengths in units 0 and 6, written with
 * four decimals. Tests that need only the text go through Convert; those that read or set
 * m_dStationHeight call ProcessLine themselves.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gsi_line.h"
#include "kestrova/kestrova.h"
#include "number_text.h"

namespace kestrova {
namespace {

using test::Words;

// Gives a station height of 250000 / 100000 = 2.5, so kMeasurement, whose word 83 is 3.0, ends in
// 0.5000 after it.
const std::string kStation = Words({"*110001+00000000000000S1", "84..16+0000000000100000", "86..16+0000000000250000"});
const std::string kMeasurement =
    Words({"*110002+0000000000000007", "21.324+0000000012345678", "22.324+0000000009000000", "31..00+0000000001234567",
           "32..00+0000000001200000", "83..16+0000000000300000"});

// Feeds `lines` to one converter and returns what it wrote.
std::string Convert(const std::vector<std::string>& lines) {
  // One converter takes all the lines, so the height a station line sets reaches the lines after
  // it.
  CRecordConverter converter;
  std::string out;
  for (const auto& line : lines) {
    // A station or a dropped line returns an empty optional and adds nothing to the text.
    if (auto dataLine = converter.ProcessLine(line)) out += *dataLine;
  }
  return out;
}

TEST(CRecordConverter, WritesOneDataLinePerMeasurementRelativeToTheStation) {
  EXPECT_EQ(Convert({kStation, kMeasurement}), "7,123.4568,90.0000,12.3457,12.0000,0.5000\r\n");
}

TEST(CRecordConverter, StationHeightStartsAtZeroAndFollowsEveryStation) {
  const std::string otherStation = Words({"*110003+00000000000000S2", "84..16+0", "86..16+0000000000200000"});
  // Word 83 is 3.0 each time: less 0 before any station, less 2.5 after kStation and less 2.0
  // after the other station.
  EXPECT_EQ(Convert({kMeasurement, kStation, kMeasurement, otherStation, kMeasurement}),
            "7,123.4568,90.0000,12.3457,12.0000,3.0000\r\n"
            "7,123.4568,90.0000,12.3457,12.0000,0.5000\r\n"
            "7,123.4568,90.0000,12.3457,12.0000,1.0000\r\n");
}

// The station height is the converter's public member: a height a caller sets
// between lines is the one the next data line subtracts, its tie decisions too.
TEST(CRecordConverter, AStationHeightSetBetweenLinesIsTheOneUsed) {
  CRecordConverter converter;
  converter.ProcessLine(kStation);
  converter.m_dStationHeight = 0.25;
  EXPECT_EQ(converter.ProcessLine(kMeasurement), "7,123.4568,90.0000,12.3457,12.0000,2.7500\r\n");
  converter.m_dStationHeight = 2.99995;  // 3 - 2.99995 is 0.00005: a tie, which the doubles decide
  std::string expected;
  // The expected digits come from the same double subtraction, because the side of the tie on
  // which it falls decides between 0.0000 and 0.0001.
  AppendFixed4(expected, 3.0 - 2.99995);
  EXPECT_EQ(converter.ProcessLine(kMeasurement), "7,123.4568,90.0000,12.3457,12.0000," + expected + "\r\n");
  EXPECT_EQ(converter.m_dStationHeight, 2.99995);
}

TEST(CRecordConverter, ClassifiesLines) {
  // A nullopt stands for a line that writes nothing. The smallest slope distance, 1 / 100000, is
  // above zero and so gives a data line, although its own field rounds to 0.0000.
  const struct {
    const char* name;
    std::string line;
    std::optional<std::string> dataLine;
    double heightAfter = 2.5;  // only station lines change the station height
  } cases[] = {
      {"no slope distance", Words({"*110002+0000000000000007", "21.324+0000000012345678"}), std::nullopt},
      {"zero slope distance", Words({"21.324+0000000012345678", "31..00+0000000000000000"}), std::nullopt},
      {"negative slope distance", Words({"21.324+0000000012345678", "31..00-0000000000000100"}), std::nullopt},
      {"smallest slope distance", Words({"21.324+0000000012345678", "31..00+0000000000000001"}),
       "0,123.4568,0.0000,0.0000,0.0000,-2.5000\r\n"},
      {"no elevation gives minus the station height",
       Words({"*110002+0000000000000009", "21.324+0000000000000000", "31..00+0000000000100000"}),
       "9,0.0000,0.0000,1.0000,0.0000,-2.5000\r\n"},
      {"a station with a measurement word is a station",
       Words({"*110009+00000000000000S9", "84..16+0", "86..16+0000000000100000", "21.324+0000000012345678",
              "31..00+0000000001234567"}),
       std::nullopt, 1.0},
      {"a station without word 86 sets 0", Words({"84..16+0000000000100000"}), std::nullopt, 0.0},
      {"code block", Words({"*410003+0000000000000021", "42....+000000000000BP04"}), std::nullopt},
      {"empty line", "", std::nullopt},
      {"point id with 21. is no measurement", Words({"*110002+0000000000A21.5", "31..00+0000000001234567"}),
       std::nullopt},
      {"point id with 84. is no station",
       Words({"*110002+0000000000X84.1", "21.324+0000000000000000", "31..00+0000000000100000"}),
       "X84.1,0.0000,0.0000,1.0000,0.0000,-2.5000\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new converter for each case keeps the height set by a station case out of the next one.
    CRecordConverter converter;
    converter.ProcessLine(kStation);
    EXPECT_EQ(converter.ProcessLine(c.line), c.dataLine);
    EXPECT_EQ(converter.m_dStationHeight, c.heightAfter);
  }
}

// Other software ends the last word of a block at the line end, without its blank.
TEST(CRecordConverter, TheLastWordEndsAtTheLineEnd) {
  const auto withoutLastBlank = [](std::string line) { return line.substr(0, line.size() - 1); };
  // Word 31 is last here because a line without it writes nothing: overlooking it would lose the
  // whole line, not just one field.
  const std::string measurement =
      Words({"*110002+0000000000000007", "21.324+0000000012345678", "22.324+0000000009000000",
             "32..00+0000000001200000", "83..16+0000000000300000", "31..00+0000000001234567"});
  // Overlooking word 86 would end the line in 3.0000, overlooking word 83 in -2.5000.
  EXPECT_EQ(Convert({withoutLastBlank(kStation), withoutLastBlank(kMeasurement)}),
            "7,123.4568,90.0000,12.3457,12.0000,0.5000\r\n")
      << "86 and 83 last";
  EXPECT_EQ(Convert({kStation, withoutLastBlank(measurement)}), "7,123.4568,90.0000,12.3457,12.0000,0.5000\r\n")
      << "31 last";
  EXPECT_EQ(Convert({withoutLastBlank(kStation) + "\r", withoutLastBlank(measurement) + "\r"}),
            "7,123.4568,90.0000,12.3457,12.0000,0.5000\r\n")
      << "a CR that is no line end is trimmed off";
}

TEST(CRecordConverter, MinusZeroKeepsItsSign) {
  // With no station the height is +0, and -0 less +0 stays -0 in doubles, so the last field keeps
  // its sign as well.
  EXPECT_EQ(Convert({Words({"21.324-0000000000000000", "22.324+0000000000000000", "31..00+0000000000100000",
                            "32..00-0000000000000000", "83..16-0000000000000000"})}),
            "0,-0.0000,0.0000,1.0000,-0.0000,-0.0000\r\n");
}

TEST(CRecordConverter, DoubleSubtractionOfScaledValues) {
  // 11.10005 - 12.29876 as doubles is -1.1987100000000002, not a decimal difference.
  EXPECT_EQ(Convert({Words({"84..16+0", "86..16+0000000001229876"}),
                     Words({"21.324+0", "31..00+0000000000100000", "83..16+0000000001110005"})}),
            "0,0.0000,0.0000,1.0000,0.0000,-1.1987\r\n");
}

}  // namespace
}  // namespace kestrova
