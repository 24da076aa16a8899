// The two faces: a face-II sight placed by face I's readings, each target's
// sights reduced to their mean (--faces mean), the instrument's errors per
// set-up, surveys generated from known coordinates, and GeodePy's real file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "convert_lines.h"
#include "gsi_line.h"
#include "points_converter.h"
#include "survey_converter.h"
#include "temp_dir.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.141592653589793;

std::string Convert(const std::string& text, Conversion conversion, Faces faces, RunSummary* summary = nullptr,
                    FacesTolerance tolerance = {}) {
  ConvertOptions options;
  options.summary = summary;
  options.conversion = conversion;
  options.faces = faces;
  options.tolerance = tolerance;
  if (conversion == Conversion::SurveyDegrees || conversion == Conversion::SurveyGon) {
    return test::ConvertLines<SurveyConverter>(text, options);
  }
  return test::ConvertLines<PointsConverter>(text, options);
}

// A GSI-16 word: its key ("21.322") and its number, with sign.
std::string Word(const char* key, std::int64_t value) { return test::NumberWord(key, value); }

std::string Block(const std::string& id, const std::string& words) {
  return "*110001+" + std::string(16 - id.size(), '0') + id + " " + words + "\n";
}

// A sight in gon (5 decimals) and metres (mm).
std::string Sight(const std::string& id, std::int64_t hz, std::int64_t v, std::int64_t sd) {
  return Block(id, Word("21.322", hz) + Word("22.322", v) + Word("31..00", sd));
}

// Station S1 at E 1000, N 2000, H 100 m, ih 1.5 m, th 1.3 m.
const std::string kStation = Block("S1", Word("84..00", 1000000) + Word("85..00", 2000000) + Word("86..00", 100000) +
                                             Word("88..00", 1500) + Word("87..00", 1300));

TEST(TwoFaces, AFaceTwoSightLandsWhereFaceOnePutsIt) {
  // Face I: Hz 50 gon, V 100 gon, 10 m: E = N = 1000 + 10 sin 45 deg; H = 100 + 1.5 - 1.3.
  const std::string faceOne = "3,1007.0711,2007.0711,100.2000,\r\n";
  const struct {
    const char* name;
    std::string sight;
  } cases[] = {
      {"face I", Sight("3", 5000000, 10000000, 10000)},
      {"face II", Sight("3", 25000000, 30000000, 10000)},
      {"face II with 32",
       Block("3", Word("21.322", 25000000) + Word("22.322", 30000000) + Word("31..00", 10000) + Word("32..00", 10000))},
      {"face II past the circle's wrap", Sight("3", 25000000 + 40000000, 30000000, 10000)},
      // Hz 225 deg, V 270 deg in DMS, a GSI-8 block.
      {"face II in DMS, GSI-8", "110003+00000003 21.324+22500000 22.324+27000000 31..00+00010000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(kStation + c.sight, Conversion::PointsCsv, Faces::Each),
              "S1,1000.0000,2000.0000,100.0000,\r\n" + faceOne);
  }
  // Sloped: V 90 gon in face I is 310 gon in face II, the same point.
  EXPECT_EQ(Convert(kStation + Sight("4", 0, 9000000, 10000), Conversion::PointsCsv, Faces::Each),
            Convert(kStation + Sight("4", 20000000, 31000000, 10000), Conversion::PointsCsv, Faces::Each));
}

TEST(TwoFaces, TheSurveyConversionWritesWhatWasRecordedAndAPositiveDistance) {
  RunSummary summary;
  // V 310 gon: HD = 10 |sin 310 gon| = 10 sin 90 gon = 9.87688; dH = 1.5 + 10 cos 90 gon - 1.3.
  EXPECT_EQ(Convert(kStation + Sight("4", 20000000, 31000000, 10000), Conversion::SurveyGon, Faces::Each, &summary),
            "4,200.00000,310.00000,10.0000,9.8769,1.7643\r\n");
  EXPECT_EQ(summary.faces.faceTwoSights, 1u);
}

// --faces mean in the survey conversion: the means in face I, exact.
TEST(TwoFaces, MeanReducesEachTargetOfASetUp) {
  const struct {
    const char* name;
    std::string sights;
    const char* output;
    std::uint64_t reduced, oneFace, disagreeing;
  } cases[] = {
      // Face I's readings 50.00020 and 50.00040, V 99.99990 and 99.99970; SD 10.0000 and 10.0002.
      {"one target in both faces", Sight("7", 5000020, 9999990, 100000) + Sight("7", 25000040, 30000030, 100002),
       "7,50.00030,99.99980,100.0010,100.0010,0.2003\r\n", 1, 0, 0},
      // 399.99 and 0.01 gon average to 0, not to 200.
      {"at the circle's wrap", Sight("7", 39999000, 10000000, 10000) + Sight("7", 20001000, 30000000, 10000),
       "7,0.00000,100.00000,10.0000,10.0000,0.2000\r\n", 1, 0, 0},
      // Two rounds, the second target between: 10, 10.0002, 10.0004, 10.0006 gon.
      {"two rounds",
       Sight("7", 1000000, 10000000, 10000) + Sight("8", 3000000, 10000000, 20000) +
           Sight("7", 21000020, 30000000, 10000) + Sight("7", 1000040, 10000000, 10000) +
           Sight("7", 21000060, 30000000, 10000),
       "7,10.00030,100.00000,10.0000,10.0000,0.2000\r\n8,30.00000,100.00000,20.0000,20.0000,0.2000\r\n", 1, 1, 0},
      {"one face only, written as measured",
       Sight("7", 1000000, 10000000, 10000) + Sight("7", 1000100, 10000000, 10000),
       "7,10.00000,100.00000,10.0000,10.0000,0.2000\r\n7,10.00100,100.00000,10.0000,10.0000,0.2000\r\n", 0, 1, 0},
      // 20 mm apart in SD: beyond 10 mm, each written.
      {"beyond the tolerance", Sight("7", 1000000, 10000000, 10000) + Sight("7", 21000000, 30000000, 10020),
       "7,10.00000,100.00000,10.0000,10.0000,0.2000\r\n7,210.00000,300.00000,10.0200,10.0200,0.2000\r\n", 0, 0, 1},
      // Another reflector height (87) makes another target: each seen in one face.
      {"another reflector height",
       Sight("7", 1000000, 10000000, 10000) + Block("7", Word("21.322", 21000000) + Word("22.322", 30000000) +
                                                             Word("31..00", 10000) + Word("87..00", 1500)),
       "7,10.00000,100.00000,10.0000,10.0000,0.2000\r\n7,210.00000,300.00000,10.0000,10.0000,0.0000\r\n", 0, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunSummary summary;
    EXPECT_EQ(Convert(kStation + c.sights, Conversion::SurveyGon, Faces::Mean, &summary), c.output);
    EXPECT_EQ(summary.faces.reducedTargets, c.reduced);
    EXPECT_EQ(summary.faces.oneFaceTargets, c.oneFace);
    EXPECT_EQ(summary.faces.disagreeing, c.disagreeing);
  }
  RunSummary summary;
  Convert(kStation + Sight("7", 1000000, 10000000, 10000) + Sight("7", 21000000, 30000000, 10020),
          Conversion::SurveyGon, Faces::Mean, &summary);
  EXPECT_EQ(summary.faces.firstDisagreement, "7: Hz 0.0\u2033, V 0.0\u2033, SD 20.0 mm");
  // A wider tolerance takes them.
  EXPECT_EQ(Convert(kStation + Sight("7", 1000000, 10000000, 10000) + Sight("7", 21000000, 30000000, 10020),
                    Conversion::SurveyGon, Faces::Mean, nullptr, {60, 25}),
            "7,10.00000,100.00000,10.0100,10.0100,0.2000\r\n");
  // Without a face-II sight the file converts as under --faces each.
  const std::string faceOne = kStation + Sight("7", 1000000, 10000000, 10000) + Sight("8", 1000000, 9000000, 10000);
  EXPECT_EQ(Convert(faceOne, Conversion::SurveyGon, Faces::Mean), Convert(faceOne, Conversion::SurveyGon, Faces::Each));
}

TEST(TwoFaces, MeanReadsEveryAngleUnit) {
  // Hz 45 deg and 225 deg 00' 20", V 90 deg 00' 10" and 269 deg 59' 40" (GSI-8, DMS):
  // face I reads 45 deg 00' 10" = 45.002778 and V 90 deg 00' 15" = 90.004167.
  const std::string sights =
      "110007+00000007 21.324+04500000 22.324+09000100 31..00+00010000\n"
      "110008+00000007 21.324+22500200 22.324+26959400 31..00+00010000\n";
  EXPECT_EQ(Convert(kStation + sights, Conversion::SurveyDegrees, Faces::Mean),
            "7,45.00278,90.00417,10.0000,10.0000,0.1993\r\n");
}

// The errors of one set-up: c = ((250.0020 - 200) - 50) / 2 = 0.001 gon and
// i = (99.9990 + 300.0030 - 400) / 2 = 0.001 gon, in every conversion's telling.
TEST(TwoFaces, TellsEachSetUpsCollimationAndIndexErrors) {
  for (const Conversion conversion : {Conversion::SurveyGon, Conversion::PointsCsv}) {
    RunSummary summary;
    Convert(kStation + Sight("7", 5000000, 9999900, 10000) + Sight("7", 25000200, 30000300, 10003), conversion,
            Faces::Each, &summary);
    ASSERT_EQ(summary.faces.setUps.size(), 1u);
    const SetUpFaces& setUp = summary.faces.setUps[0];
    EXPECT_EQ(setUp.station, "S1");
    EXPECT_EQ(setUp.targets, 1u);
    EXPECT_EQ(setUp.collimation, "0.00100 gon");
    EXPECT_EQ(setUp.index, "0.00100 gon");
    EXPECT_EQ(setUp.largestDistance, "0.0030 m");
    EXPECT_FALSE(setUp.needsAdjusting);
  }
  // In degrees the survey tells them in degrees; 0.02 gon (64.8") wants adjusting.
  RunSummary summary;
  Convert(kStation + Sight("7", 5000000, 10000000, 10000) + Sight("7", 25004000, 30000000, 10000),
          Conversion::SurveyDegrees, Faces::Each, &summary);
  ASSERT_EQ(summary.faces.setUps.size(), 1u);
  EXPECT_EQ(summary.faces.setUps[0].collimation, "0.01800 deg");
  EXPECT_TRUE(summary.faces.setUps[0].needsAdjusting);
  EXPECT_EQ(summary.faces.setUpsToAdjust, 1u);
  const std::vector<Finding> findings = FindingsOf(summary, WordScaling::Fixed);
  EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                          [](const Finding& f) { return f.kind == FindingKind::InstrumentToAdjust; }));
}

// A set-up of more sights than are held at once is reduced in parts and loses none.
TEST(TwoFaces, AnAbsurdSetUpIsReducedInParts) {
  std::string text = kStation;
  for (std::size_t i = 0; i <= FacesCounts::kSightsHeld; ++i)
    text += Sight(std::to_string(i), 1000000, 10000000, 10000);
  RunSummary summary;
  const std::string out = Convert(text, Conversion::SurveyGon, Faces::Mean, &summary);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), static_cast<long>(FacesCounts::kSightsHeld + 1));
  EXPECT_EQ(summary.faces.splitSetUps, 1u);
}

// A traverse of three stations, each sighting details in two rounds of both
// faces with collimation and index errors, generated from known coordinates: the
// mean points come back to the truth, and the errors as they were made.
TEST(TwoFaces, ASurveyOfKnownTruthComesBack) {
  struct Point {
    std::string id;
    double e, n, h;
  };
  const Point stations[] = {{"S1", 1000, 2000, 100}, {"S2", 1120.5, 2044.25, 102.75}, {"S3", 1201, 1950.125, 98}};
  const Point details[] = {{"10", 1050.3, 2080.7, 101.2},
                           {"11", 960.25, 1990.5, 99.1},
                           {"12", 1180, 2000, 97.35},
                           {"13", 1100.125, 1900.5, 103}};
  const double ih = 1.5, th = 1.3, collimation = 0.0015, index = -0.0010;  // gon
  const auto gon = [](double radians) { return radians * 200 / kPi; };
  const auto round = [](double value, double step) { return static_cast<std::int64_t>(std::llround(value / step)); };
  std::string text;
  for (const Point& station : stations) {
    text += Block(station.id, Word("84..00", round(station.e, 0.001)) + Word("85..00", round(station.n, 0.001)) +
                                  Word("86..00", round(station.h, 0.001)) + Word("88..00", round(ih, 0.001)) +
                                  Word("87..00", round(th, 0.001)));
    for (int set = 0; set < 2; ++set) {
      for (int face = 0; face < 2; ++face) {
        for (const Point& detail : details) {
          const double de = detail.e - station.e, dn = detail.n - station.n;
          const double dh = detail.h + th - station.h - ih, horizontal = std::hypot(de, dn);
          double azimuth = gon(std::atan2(de, dn));
          if (azimuth < 0) azimuth += 400;
          const double zenith = gon(std::atan2(horizontal, dh)), slope = std::hypot(horizontal, dh);
          const double hz = face == 0 ? azimuth - collimation : std::fmod(azimuth + 200 + collimation, 400);
          const double v = face == 0 ? zenith + index : 400 - zenith + index;
          text += Block(detail.id, Word("21.322", round(hz, 1e-5)) + Word("22.322", round(v, 1e-5)) +
                                       Word("31..06", round(slope, 1e-4)));
        }
      }
    }
  }
  RunSummary summary;
  std::istringstream rows(Convert(text, Conversion::PointsCsv, Faces::Mean, &summary));
  std::map<std::string, int> seen;
  for (std::string row; std::getline(rows, row);) {
    const auto [id, e, n, h] = test::PointRowOf(row);
    ++seen[id];
    if (id[0] == 'S') continue;
    const Point& truth = details[std::stoi(id) - 10];
    SCOPED_TRACE(row);
    EXPECT_NEAR(std::stod(e), truth.e, 0.0002);
    EXPECT_NEAR(std::stod(n), truth.n, 0.0002);
    EXPECT_NEAR(std::stod(h), truth.h, 0.0002);
  }
  for (const Point& detail : details) EXPECT_EQ(seen[detail.id], 3) << "once from each station";
  EXPECT_EQ(summary.faces.reducedTargets, 12u);
  EXPECT_EQ(summary.faces.reducedSights, 48u);
  ASSERT_EQ(summary.faces.setUps.size(), 3u);
  for (const SetUpFaces& setUp : summary.faces.setUps) {
    EXPECT_EQ(setUp.collimation, "0.00150 gon") << setUp.station;
    EXPECT_EQ(setUp.index, "-0.00100 gon") << setUp.station;
  }
}

// GeodePy's file: five stations (84-88), each sighting its targets in rounds of
// both faces, with word 32. Each target's face-I and face-II points agree within
// 2 mm in plan (before, face II's landed up to 261 m away). Heights spread more,
// as the file's zenith angles do: by 89" for target 8 from station 7, which
// --faces mean therefore writes sight by sight.
TEST(TwoFaces, GeodePysFacesAgree) {
  const fs::path sample = fs::path(KESTROVA_SOURCE_DIR) / "../shared/gsi-samples/geodepy_gsisample.gsi";
  if (!fs::exists(sample)) GTEST_SKIP() << "no ../shared/gsi-samples beside the sources";
  const std::string text = test::ReadBytes(sample);
  std::istringstream rows(Convert(text, Conversion::PointsCsv, Faces::Each));
  std::map<std::string, std::vector<double>> low, high;  // per station and target
  std::string station;
  int compared = 0;
  for (std::string row; std::getline(rows, row);) {
    std::istringstream fields(row);
    std::string id, value;
    std::getline(fields, id, ',');
    std::vector<double> point;
    while (point.size() < 2 && std::getline(fields, value, ',')) point.push_back(std::stod(value));
    if (point[0] == 999.9994 && point[1] == 1049.4655) {  // a station line: every station is set at one mark
      station = id;
      continue;
    }
    const std::string key = station + "/" + id;
    if (!low.count(key)) {
      low[key] = high[key] = point;
      continue;
    }
    for (std::size_t axis = 0; axis < 2; ++axis) {
      low[key][axis] = std::min(low[key][axis], point[axis]);
      high[key][axis] = std::max(high[key][axis], point[axis]);
    }
    ++compared;
  }
  EXPECT_EQ(compared, 142 - 13);  // 142 sights of 13 targets
  for (const auto& [key, lowest] : low) {
    SCOPED_TRACE(key);
    EXPECT_LE(high[key][0] - lowest[0], 0.002);
    EXPECT_LE(high[key][1] - lowest[1], 0.002);
  }
  RunSummary summary;
  Convert(text, Conversion::PointsCsv, Faces::Mean, &summary);
  EXPECT_EQ(summary.faces.disagreeing, 1u);
  EXPECT_TRUE(summary.faces.firstDisagreement.starts_with("8: ")) << summary.faces.firstDisagreement;
  EXPECT_EQ(summary.faces.setUps.size(), 5u);
}

}  // namespace
}  // namespace kestrova
