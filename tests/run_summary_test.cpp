// What a run reports about its GSI file, and the conversion in the file's own units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gsi_line.h"
#include "kestrova/kestrova.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::Words;
using test::WriteBytes;

using test::kSample;

// A measurement in the layout the tool was made for: angles in unit 4, lengths in unit 8.
const std::string kClean = Words({"*110002+0000000000000007", "21.324+0000000012345678", "22.324+0000000009000000",
                                  "31..08+0000000001234567", "32..08+0000000001200000", "83..18+0000000000300000"}) +
                           "\r\n";

// What one conversion leaves behind: the counts it gathered and the bytes it wrote. The two are
// kept together so that a test can check either from the same run.
struct Outcome {
  RunSummary summary;
  // The whole output file as bytes, line ends included, which is why expected texts spell out
  // their CR LF.
  std::string data;
};

// Runs one conversion through real files, so that reading, converting and writing are tested
// together. The file names are the same on each call, so a directory holds only the latest run,
// and a result has to be taken from the returned value, not from the directory. Without a third
// argument the fixed scale applies, whatever units the words carry.
Outcome Convert(const TempDir& dir, std::string_view bytes, WordScaling scaling = WordScaling::Fixed) {
  WriteBytes(dir / "in.gsi", bytes);
  Outcome run;
  // The summary is filled through the pointer, so `run` has to exist before the call. This is an
  // EXPECT because GoogleTest's ASSERT macros return without a value and can't be used in a
  // function that returns one. After a failure the test therefore goes on and compares whatever
  // was left.
  EXPECT_EQ(ConvertFile(dir / "in.gsi", dir / "out.txt", {scaling, &run.summary}), ConvertDone);
  run.data = ReadBytes(dir / "out.txt");
  return run;
}

// Names a kind so that a failed comparison can be read without looking up enum numbers. The switch
// has no default on purpose to keep: compilers that check switches over enums can then point out a
// kind added without a case here.
const char* KindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::Count: return "Count";
    case FindingKind::NoDataLine: return "NoDataLine";
    case FindingKind::WordUnit: return "WordUnit";
    case FindingKind::Gsi8Blocks: return "Gsi8Blocks";
    case FindingKind::NoElevation: return "NoElevation";
    case FindingKind::StoppedAtCtrlZ: return "StoppedAtCtrlZ";
    case FindingKind::CrOnlyLineEnds: return "CrOnlyLineEnds";
    case FindingKind::ComputedHorizontal: return "ComputedHorizontal";
    case FindingKind::ComputedHeight: return "ComputedHeight";
    case FindingKind::NoHorizontal: return "NoHorizontal";
    case FindingKind::NoHeight: return "NoHeight";
    case FindingKind::UndecidedValues: return "UndecidedValues";
    case FindingKind::PointsRecorded: return "PointsRecorded";
    case FindingKind::PointsComputed: return "PointsComputed";
    case FindingKind::NoStation: return "NoStation";
    case FindingKind::StationUnknown: return "StationUnknown";
    case FindingKind::NoHorizontalAngle: return "NoHorizontalAngle";
    case FindingKind::NoDistance: return "NoDistance";
    case FindingKind::StationSetUps: return "StationSetUps";
    case FindingKind::PointHeightsEmpty: return "PointHeightsEmpty";
    case FindingKind::RepeatedPointIds: return "RepeatedPointIds";
    case FindingKind::TiesRoundedUp: return "TiesRoundedUp";
    case FindingKind::ExtentsUnknown: return "ExtentsUnknown";
    case FindingKind::AttributesNotWritten: return "AttributesNotWritten";
    case FindingKind::LayersRenamed: return "LayersRenamed";
    case FindingKind::PointsPastLayers: return "PointsPastLayers";
    case FindingKind::LayersNotListed: return "LayersNotListed";
    case FindingKind::LevellingLineDone: return "LevellingLineDone";
    case FindingKind::MoreLevellingLines: return "MoreLevellingLines";
    case FindingKind::HeightMismatch: return "HeightMismatch";
    case FindingKind::ReadingsOutside: return "ReadingsOutside";
    case FindingKind::NoStartHeight: return "NoStartHeight";
    case FindingKind::SetUpCutShort: return "SetUpCutShort";
    case FindingKind::SetUpFaceErrors: return "SetUpFaceErrors";
    case FindingKind::MoreFaceSetUps: return "MoreFaceSetUps";
    case FindingKind::InstrumentToAdjust: return "InstrumentToAdjust";
    case FindingKind::FacesReduced: return "FacesReduced";
    case FindingKind::OneFaceTargets: return "OneFaceTargets";
    case FindingKind::FacesDisagree: return "FacesDisagree";
    case FindingKind::SetUpsSplit: return "SetUpsSplit";
    case FindingKind::SetUpPlaced: return "SetUpPlaced";
    case FindingKind::MoreSetUpsPlaced: return "MoreSetUpsPlaced";
    case FindingKind::StationClosureTold: return "StationClosureTold";
    case FindingKind::MoreClosures: return "MoreClosures";
    case FindingKind::SetUpsNotPlaced: return "SetUpsNotPlaced";
    case FindingKind::SetUpsNotOriented: return "SetUpsNotOriented";
    case FindingKind::ResidualsBeyond: return "ResidualsBeyond";
    case FindingKind::ClosuresBeyond: return "ClosuresBeyond";
    case FindingKind::HeightsGiven: return "HeightsGiven";
    case FindingKind::NetworkTooLarge: return "NetworkTooLarge";
    case FindingKind::UnknownUnit: return "UnknownUnit";
    case FindingKind::MetresAndFeet: return "MetresAndFeet";
    case FindingKind::CommaInPointId: return "CommaInPointId";
  }
  // Reached only by a value without a case above. Expected and actual texts both pass through this
  // function, so two kinds without a name would look equal in a comparison; each kind needs its
  // own text.
  return "?";
}

// Turns a finding into one comparable line. The kind and count come first for every finding: two
// station-less lines and one would differ in the "x2" and "x1" part alone. A slope distance in
// unit 0 ends in "unit 0 factor 100".
std::string Text(const Finding& finding) {
  std::string text = std::string(KindName(finding.kind)) + " x" + std::to_string(finding.count);
  // Only unit findings show their word, unit and factor. For other kinds these fields are left out
  // of the text, so a difference in them would not fail a test.
  if (finding.kind == FindingKind::WordUnit) {
    // The unit is held as a character code. The cast to char appends the character itself, such as
    // 6, and gives the string's operator the type it needs.
    text += " word " + std::to_string(kSummaryWordIndex[finding.word]) + " unit " + static_cast<char>(finding.unit) +
            " factor " + std::to_string(finding.factor);
  }
  return text;
}

// A finding as Text writes it, by kind and count or, for a unit finding, by word,
// unit character and factor.
std::string FindingText(FindingKind kind, std::uint64_t count) { return Text({kind, count}); }
// The parameters run word, unit, factor, count, while the finding's own fields run kind, count,
// word, unit, factor. Factor and count are both integers, so a swap at a call would compile and
// only show as a failed comparison.
std::string UnitFindingText(SummaryWord word, char unit, int factor, std::uint64_t count) {
  return Text({FindingKind::WordUnit, count, word, static_cast<unsigned char>(unit), factor});
}

// Keeps the order of the findings. Comparing the resulting lists therefore checks their order and
// that nothing extra was reported, not only that the expected ones are present.
std::vector<std::string> Texts(const std::vector<Finding>& findings) {
  std::vector<std::string> texts;
  for (const Finding& finding : findings) texts.push_back(Text(finding));
  return texts;
}

// Ties the counters to each other on one known file. Of 12 lines, 2 are station lines and 8 are
// measurements, which leaves 2 that are neither. One measurement has no distance and is dropped,
// so 8 - 1 = 7 data lines remain.
TEST(RunSummary, CountsTheSample) {
  TempDir dir;
  const Outcome run = Convert(dir, ReadBytes(kSample));
  const RunSummary& s = run.summary;
  EXPECT_EQ(s.linesRead, 12u);
  EXPECT_EQ(s.stationLines, 2u);
  EXPECT_EQ(s.measurementLines, 8u);
  EXPECT_EQ(s.dataLines, 7u);
  EXPECT_EQ(s.droppedWithoutDistance, 1u);
  EXPECT_EQ(s.classic.dataLinesWithoutPointWord, 0u);
  EXPECT_EQ(s.classic.dataLinesWithoutElevation, 0u);
  // The unit counts are indexed by word, then by the unit character itself, so '4' is the
  // character and not the number 4. The 7 angles and 7 distances match the data lines, and the 2
  // station elevations match the station lines.
  EXPECT_EQ(s.classic.units[kHorizontalAngle]['4'], 7u);
  EXPECT_EQ(s.classic.units[kSlopeDistance]['8'], 7u);
  EXPECT_EQ(s.classic.units[kStationElevation]['8'], 2u);
  EXPECT_TRUE(FindingsOf(s, WordScaling::Fixed).empty()) << "the layout the tool was made for";
}

// Runs each small file under both scalings. The fixed scale divides by 100000, so a word whose own
// divisor is smaller is reported with the ratio: unit 0 divides by 1000, giving factor 100, and
// unit 6 by 10000, giving factor 10. In the file's units those findings vanish, as does the one
// for GSI-8 blocks, while findings about missing data, commas or line ends stay. Clean lines added
// to a case show that only the odd words are counted.
TEST(RunSummary, FindingsOfSmallFiles) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> fixed;      // findings with the fixed scale
    std::vector<std::string> fileUnits;  // findings in the file's units
  } cases[] = {
      {"clean", kClean + kClean, {}, {}},
      {"empty file", "", {}, {}},
      {"no measurement",
       Words({"*410001+0000000000000021", "42....+000000000000BP04"}) + "\r\n",
       {FindingText(FindingKind::NoDataLine, 1)},
       {FindingText(FindingKind::NoDataLine, 1)}},
      {"slope distance in mm",
       Words({"*110002+0000000000000007", "21.324+1", "31..00+0000000000013825", "83..18+1"}),
       {UnitFindingText(kSlopeDistance, '0', 100, 1)},
       {}},
      {"mil and feet",
       Words({"*110002+0000000000000007", "21.325+1", "22.325+1", "31..07+1", "32..01+1", "83..18+1"}) + "\n" + kClean,
       {UnitFindingText(kHorizontalAngle, '5', 10, 1), UnitFindingText(kVerticalAngle, '5', 10, 1),
        UnitFindingText(kSlopeDistance, '7', 10, 1), UnitFindingText(kHorizontalDistance, '1', 100, 1)},
       {}},
      {"station elevation in 1/10 mm",
       Words({"84..18+1", "86..16+0000000000300000"}) + "\n" + kClean,
       {UnitFindingText(kStationElevation, '6', 10, 1)},
       {}},
      {"GSI-8",
       "110001+00000012 21.324+12345678 31..08+00123456 83..08+00001234 \r\n",
       {FindingText(FindingKind::Gsi8Blocks, 1)},
       {}},
      {"no word 83",
       Words({"*110002+0000000000000007", "21.324+1", "31..08+0000000001234567"}) + "\r\n" + kClean,
       {FindingText(FindingKind::NoElevation, 1)},
       {FindingText(FindingKind::NoElevation, 1)}},
      {"point id with a comma",
       Words({"*110002+000000000000A,B7", "21.324+1", "31..08+0000000001234567", "83..18+1"}) + "\r\n",
       {FindingText(FindingKind::CommaInPointId, 1)},
       {FindingText(FindingKind::CommaInPointId, 1)}},
      {"bytes after Ctrl-Z",
       kClean + "\x1a" + kClean,
       {FindingText(FindingKind::StoppedAtCtrlZ, kClean.size())},
       {FindingText(FindingKind::StoppedAtCtrlZ, kClean.size())}},
      {"Ctrl-Z as the last byte", kClean + "\x1a", {}, {}},
      {"CR-only line ends",
       Words({"84..18+1", "86..18+0000000000100000"}) + "\r" + kClean.substr(0, kClean.size() - 1),
       {FindingText(FindingKind::NoDataLine, 1), FindingText(FindingKind::CrOnlyLineEnds, 1)},
       {FindingText(FindingKind::NoDataLine, 1), FindingText(FindingKind::CrOnlyLineEnds, 1)}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The scaling is given twice, once to the run and once to the findings, and the two must
    // agree: the same counts can call for a finding under one scaling and none under the other.
    EXPECT_EQ(Texts(FindingsOf(Convert(dir, c.bytes).summary, WordScaling::Fixed)), c.fixed);
    EXPECT_EQ(Texts(FindingsOf(Convert(dir, c.bytes, WordScaling::FileUnits).summary, WordScaling::FileUnits)),
              c.fileUnits);
  }
}

// Checks the number by which a word's digits are divided. It depends on the kind of word as well
// as on the unit: '5' gives 10000 for an angle but 100000 for a length, and '0' gives 1000 for a
// length but 100000 for an angle. Units that don't fit the word fall back to 100000, the fixed
// scale.
TEST(UnitDivisor, FollowsTheUnitCharacter) {
  const struct {
    const char* name;
    SummaryWord word;
    const char* units;
    double divisor;
  } cases[] = {
      {"angles in gon, degrees, DMS", kHorizontalAngle, "234", 100000},
      {"angles in mil", kVerticalAngle, "5", 10000},
      {"angles in length units or none", kHorizontalAngle, "01678.x", 100000},
      {"lengths in mm, 1/1000 ft", kSlopeDistance, "01", 1000},
      {"lengths in 1/10 mm, 1/10000 ft", kHorizontalDistance, "67", 10000},
      {"lengths in 1/100 mm", kPointElevation, "8", 100000},
      {"station elevation in mm, 1/1000 ft", kStationElevation, "01", 1000},
      {"lengths in angle units or none", kStationElevation, "2345.x", 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each character of the string is a unit of its own, tried separately. The walk stops at the
    // terminating zero, so the table can't hold the case of a zero unit; it is checked after the
    // loop.
    for (const char* unit = c.units; *unit; ++unit) {
      EXPECT_EQ(UnitDivisor(c.word, static_cast<unsigned char>(*unit)), c.divisor)
          << "word " << kSummaryWordIndex[c.word] << " unit " << *unit;
    }
  }
  EXPECT_EQ(UnitDivisor(kSlopeDistance, 0), 100000) << "no unit character";
}

// Converts the same bytes both ways, so the expected lines differ only by scale and point id. A
// distance of 13825 in unit 0 is written as 0.1383 by the fixed scale and as 13.8250 in file
// units. The height is word 83 minus the station's 86: 12345 - 10067 = 2278, or 0.2278 in tenths
// of a millimetre. A GSI-8 point id becomes 0 under the fixed scale and is kept in file units.
TEST(FileUnits, EachValueByItsOwnUnit) {
  const struct {
    const char* name;
    std::string bytes;
    const char* fixed;
    const char* fileUnits;
  } cases[] = {
      {"mm and DMS",
       Words({"*110002+00000000GDEM5415", "21.024+0000000003545100", "22.024+0000000009117510",
              "31...0+0000000000013825"}),
       "GDEM5415,35.4510,91.1751,0.1383,0.0000,0.0000\r\n", "GDEM5415,35.4510,91.1751,13.8250,0.0000,0.0000\r\n"},
      {"1/10 mm with a station in 1/10 mm",
       Words({"84..16+1", "86..16+0000000000010067"}) + "\n" +
           Words({"*110002+0000000000000009", "21.324+0000000035959561", "31..06+0000000000578473",
                  "83..16+0000000000012345"}),
       "9,359.5956,0.0000,5.7847,0.0000,0.0228\r\n", "9,359.5956,0.0000,57.8473,0.0000,0.2278\r\n"},
      {"mil and feet", Words({"*11....+00000000000P0003", "21.325+0000000044394205", "31..07+0000000000241118"}),
       "P0003,443.9420,0.0000,2.4112,0.0000,0.0000\r\n", "P0003,4439.4205,0.0000,24.1118,0.0000,0.0000\r\n"},
      {"GSI-8 with its point id",
       "110003+00000102 21.322+01386450 22.322+09390160 31..00+00032850 83..00+00003182 \r\n",
       "0,13.8645,93.9016,0.3285,0.0000,0.0318\r\n", "102,13.8645,93.9016,32.8500,0.0000,3.1820\r\n"},
      {"GSI-8 point id of zeros", "110003+00000000 21.322+01386450 31..08+00032850 \r\n",
       "0,13.8645,0.0000,0.3285,0.0000,0.0000\r\n", "0,13.8645,0.0000,0.3285,0.0000,0.0000\r\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(dir, c.bytes).data, c.fixed);
    EXPECT_EQ(Convert(dir, c.bytes, WordScaling::FileUnits).data, c.fileUnits);
  }
}

// Real files from public survey projects, kept beside the project (not in it).
TEST(RealGsiFiles, GiveTheirFindingsAndConvertInTheirUnits) {
  const fs::path samples = fs::path(KESTROVA_SOURCE_DIR) / "../shared/gsi-samples";
  // The samples lie outside the source tree, so their absence is a skip and not a failure.
  // GTEST_SKIP returns from the function it stands in, so it has to be in the test body, ahead of
  // the loop.
  if (!fs::exists(samples)) GTEST_SKIP() << "no " << samples;
  // The findings are those of the fixed scale, while the line is that of the file's units. In the
  // geodepy sample the first measurement has no word 83, which counts as 0, so its height is 0 -
  // 100.6701, the station elevation with its sign turned.
  const struct {
    const char* file;
    std::vector<std::string> findings;
    const char* firstLineInFileUnits;  // worked out by hand from the file's words
  } cases[] = {
      {"geocompy_dna_data.gsi", {FindingText(FindingKind::NoDataLine, 7), FindingText(FindingKind::Gsi8Blocks, 6)}, ""},
      {"geocompy_tps_data.gsi",
       {UnitFindingText(kHorizontalAngle, '5', 10, 1), UnitFindingText(kVerticalAngle, '5', 10, 1),
        UnitFindingText(kSlopeDistance, '6', 10, 5), UnitFindingText(kSlopeDistance, '7', 10, 2),
        UnitFindingText(kPointElevation, '6', 10, 1), FindingText(FindingKind::Gsi8Blocks, 2),
        FindingText(FindingKind::NoElevation, 6)},
       "P0001,249.4303,83.3624,7.3493,0.0000,0.0000\r\n"},
      {"geodepy_gsisample.gsi",
       {UnitFindingText(kSlopeDistance, '6', 10, 142), UnitFindingText(kHorizontalDistance, '6', 10, 142),
        UnitFindingText(kStationElevation, '6', 10, 5), FindingText(FindingKind::NoElevation, 142)},
       "9,359.5956,93.2501,57.8473,57.7445,-100.6701\r\n"},
      {"geoeasy_coords.gsi", {FindingText(FindingKind::NoDataLine, 48)}, ""},
      {"tops_RILIEVO.gsi", {FindingText(FindingKind::NoDataLine, 1), FindingText(FindingKind::CrOnlyLineEnds, 1)}, ""},
      {"tops_leica_gsi16_gurob.gsi",
       {UnitFindingText(kSlopeDistance, '0', 100, 343), FindingText(FindingKind::NoElevation, 343)},
       "GDEM5415,35.4510,91.1751,13.8250,0.0000,0.0000\r\n"},
      {"tops_leica_gsi8_ertola.gsi",
       {UnitFindingText(kSlopeDistance, '0', 100, 693), UnitFindingText(kHorizontalDistance, '0', 100, 693),
        UnitFindingText(kPointElevation, '0', 100, 687), UnitFindingText(kStationElevation, '0', 100, 4),
        FindingText(FindingKind::Gsi8Blocks, 699), FindingText(FindingKind::NoElevation, 6)},
       "1,34.9694,93.6436,30.4850,30.3330,3.0790\r\n"},
      {"geoeasy_network.GSI",
       {UnitFindingText(kSlopeDistance, '0', 100, 1400), FindingText(FindingKind::NoElevation, 1400)},
       "BP03,169.0131,99.5591,29.4620,0.0000,0.0000\r\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The sample is only read; both conversions work on copies written to the temporary directory.
    const std::string bytes = ReadBytes(samples / c.file);
    EXPECT_EQ(Texts(FindingsOf(Convert(dir, bytes).summary, WordScaling::Fixed)), c.findings);
    const std::string data = Convert(dir, bytes, WordScaling::FileUnits).data;
    // Cuts out the first line with its line end. For empty output, find returns npos, and npos + 1
    // wraps to 0, so the result is the empty string that the table gives for files without a data
    // line.
    EXPECT_EQ(data.substr(0, data.find('\n') + 1), c.firstLineInFileUnits);
  }
}

}  // namespace
}  // namespace kestrova
