// Set-ups the file does not coordinate: a table of files per rule (each source
// of a station's coordinates, orientation, a set-up placed only on a second try,
// one never placed), control lists as csv and as GSI, given heights, a traverse
// generated from known coordinates, and GeoEasy's network.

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

#include "control_list.h"
#include "convert_lines.h"
#include "gsi_line.h"
#include "points_converter.h"
#include "temp_dir.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.141592653589793;

struct Given {
  std::string control;  // the control list's text, if any
  Orient orient = Orient::Default;
  std::optional<GivenStation> station = std::nullopt;
  std::optional<GivenHeights> heights = std::nullopt;
  Faces faces = Faces::Each;
};

std::string Convert(const std::string& text, const Given& run = {}, RunSummary* summary = nullptr) {
  std::string problem;
  const std::shared_ptr<const ControlList> control =
      run.control.empty() ? nullptr : ParseControlList(run.control, MeasureUnit::Metre, problem);
  EXPECT_EQ(problem, "");
  ConvertOptions options;
  options.summary = summary;
  options.conversion = Conversion::PointsCsv;
  options.control = control.get();
  options.orient = run.orient;
  options.station = run.station;
  options.heights = run.heights;
  options.faces = run.faces;
  return test::ConvertLines<PointsConverter>(text, options);
}

std::string Word(const char* key, std::int64_t value) { return test::NumberWord(key, value); }

std::string Padded(const std::string& id) { return std::string(16 - id.size(), '0') + id; }

// A set-up block on `station` with ih 1.5 m.
std::string SetUpBlock(const std::string& station) {
  return "*410001+0000000000000002 42....+" + Padded(station) + " 43....+0000000000001500\n";
}

// A sight in gon (5 decimals) and mm, th 1.3 m.
std::string Sight(const std::string& id, std::int64_t hz, std::int64_t v, std::int64_t sd) {
  return "*110001+" + Padded(id) + " " + Word("21.322", hz) + Word("22.322", v) + Word("31..00", sd) +
         Word("87..00", 1300) + "\n";
}

// A at (1000, 2000, 100); B due north of it, 100 m away.
const std::string kControl = "id,E,N,H\nA,1000,2000,100\nB,1000,2100\n";

TEST(PlacingSetUps, PlacesAndOrientsEachSetUpByItsRule) {
  // From A, B is seen at Hz 10 gon: the circle reads 10 gon more than the azimuth.
  // P at Hz 110 gon, 50 m, V 100 gon: azimuth 100 gon, due east.
  const std::string onA =
      SetUpBlock("A") + Sight("B", 1000000, 10000000, 100000) + Sight("P", 11000000, 10000000, 50000);
  // From P, A is seen at Hz 0 (its azimuth is 300 gon); Q at Hz 100 gon, 20 m: due north.
  const std::string onP = SetUpBlock("P") + Sight("A", 0, 10000000, 50000) + Sight("Q", 10000000, 10000000, 20000);
  const struct {
    const char* name;
    std::string text;
    Given run;
    const char* output;
  } cases[] = {
      {"a control point, oriented on another, each written once",
       onA,
       {kControl},
       "A,1000.0000,2000.0000,100.0000,\r\nB,1000.0000,2100.0000,,\r\nP,1050.0000,2000.0000,100.2000,\r\n"},
      {"the control list as GSI lines",
       onA,
       {"*110001+000000000000000A 81..00+0000000001000000 82..00+0000000002000000 83..00+0000000000100000\n"
        "*110002+000000000000000B 81..00+0000000001000000 82..00+0000000002100000\n"},
       "A,1000.0000,2000.0000,100.0000,\r\nB,1000.0000,2100.0000,,\r\nP,1050.0000,2000.0000,100.2000,\r\n"},
      // P's station: what A measured of it; oriented on A (a control point).
      {"a station carried from an earlier set-up",
       onA + onP,
       {kControl},
       "A,1000.0000,2000.0000,100.0000,\r\nB,1000.0000,2100.0000,,\r\nP,1050.0000,2000.0000,100.2000,\r\n"
       "P,1050.0000,2000.0000,100.2000,\r\nQ,1050.0000,2020.0000,100.4000,\r\n"},
      {"a set-up placed on the second try, written in the file's order",
       onP + onA,
       {kControl},
       "P,1050.0000,2000.0000,100.2000,\r\nA,1000.0000,2000.0000,100.0000,\r\nQ,1050.0000,2020.0000,100.4000,\r\n"
       "B,1000.0000,2100.0000,,\r\nP,1050.0000,2000.0000,100.2000,\r\n"},
      // Hz taken as the azimuth: P at 110 gon = 99 degrees, exact.
      {"--orient recorded",
       onA,
       {kControl, Orient::Recorded},
       "A,1000.0000,2000.0000,100.0000,\r\nB,1000.0000,2100.0000,,\r\nP,1049.3844,1992.1783,100.2000,\r\n"},
      {"--orient backsight orients a recorded station too",
       "*110001+000000000000000S 84..00+0000000001000000 85..00+0000000002000000 86..00+0000000000100000 "
       "88..00+0000000000001500\n" +
           Sight("B", 1000000, 10000000, 100000) + Sight("P", 11000000, 10000000, 50000),
       {kControl, Orient::Backsight},
       "S,1000.0000,2000.0000,100.0000,\r\nB,1000.0000,2100.0000,,\r\nP,1050.0000,2000.0000,100.2000,\r\n"},
      // Without a sight to a known point the first set-up keeps its circle.
      {"--station places the first set-up on its own circle",
       SetUpBlock("K") + Sight("P", 10000000, 10000000, 50000),
       {"", Orient::Default, GivenStation{{0, 0}, {0, 0}, GivenStation::Number{0, 0}}},
       "K,0.0000,0.0000,0.0000,\r\nP,50.0000,0.0000,0.2000,\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.text, c.run), c.output);
  }
}

TEST(PlacingSetUps, TellsEachSetUpAndWhatItCouldNotPlace) {
  RunSummary summary;
  const std::string text = SetUpBlock("A") + Sight("B", 1000000, 10000000, 100000) +
                           Sight("P", 11000000, 10000000, 50000) + SetUpBlock("X") +
                           Sight("Y", 0, 10000000, 10000) +                   // nothing coordinates X
                           SetUpBlock("B") + Sight("Z", 0, 10000000, 10000);  // B sights nothing known
  EXPECT_EQ(Convert(text, {kControl}, &summary),
            "A,1000.0000,2000.0000,100.0000,\r\nB,1000.0000,2100.0000,,\r\nP,1050.0000,2000.0000,100.2000,\r\n");
  const NetworkCounts& network = summary.network;
  ASSERT_EQ(network.setUps.size(), 1u);
  const SetUpPlacement& placed = network.setUps[0];
  EXPECT_EQ(placed.station, "A");
  EXPECT_EQ(placed.source, SetUpPlacement::Source::Control);
  EXPECT_EQ(placed.orientation, SetUpPlacement::Orientation::Backsights);
  EXPECT_EQ(placed.sights, 1u);
  EXPECT_EQ(placed.correction, "-10.00000 gon");
  EXPECT_EQ(placed.largestResidual, "0.0000 m");
  EXPECT_EQ(network.notPlaced, 1u);
  EXPECT_EQ(network.firstNotPlaced, "X");
  EXPECT_EQ(network.notOriented, 1u);
  EXPECT_EQ(network.firstNotOriented, "B");
  EXPECT_EQ(network.sightsNotPlaced, 2u);
  // A backsight 5 cm off its control point: beyond 10 mm + 20 ppm.
  RunSummary off;
  Convert(SetUpBlock("A") + Sight("B", 1000000, 10000000, 100050) + Sight("P", 11000000, 10000000, 50000), {kControl},
          &off);
  EXPECT_EQ(off.network.residualsBeyond, 1u);
  EXPECT_EQ(off.network.firstResidual, "A: B 0.0500 m");
}

// Memory stays bounded: a recorded station ends what was held (placed with what
// is known by then), and more sights than are held at once are placed in parts;
// no point is lost to either.
TEST(PlacingSetUps, HoldsABoundedPartOfTheFile) {
  const std::string recorded = "*110001+000000000000000S 84..00+0000000001000000 85..00+0000000002000000\n";
  RunSummary summary;
  EXPECT_EQ(Convert(SetUpBlock("X") + Sight("Y", 0, 10000000, 10000) + recorded + Sight("P", 10000000, 10000000, 50000),
                    {}, &summary),
            "S,1000.0000,2000.0000,,\r\nP,1050.0000,2000.0000,,\r\n");
  EXPECT_EQ(summary.network.notPlaced, 1u);
  std::string many = SetUpBlock("A") + Sight("B", 1000000, 10000000, 100000);
  for (std::size_t i = 0; i < NetworkCounts::kSightsHeld; ++i) many += Sight("P", 11000000, 10000000, 50000);
  RunSummary parts;
  const std::string out = Convert(many, {kControl}, &parts);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), static_cast<long>(2 + NetworkCounts::kSightsHeld));
  EXPECT_EQ(parts.network.heldInParts, 1u);
  EXPECT_EQ(parts.points.computed, NetworkCounts::kSightsHeld);
}

TEST(PlacingSetUps, GivenHeightsServeWhereTheFileHasNone) {
  // Hz 50 gon, V 100 gon, 10 m from a local station; ih 1.5 and th 1.3 given.
  RunSummary summary;
  EXPECT_EQ(Convert("*110001+0000000000000003 21.322+0000000005000000 22.322+0000000010000000 "
                    "31..00+0000000000010000\n",
                    {"", Orient::Default, GivenStation{{0, 0}, {0, 0}, GivenStation::Number{0, 0}},
                     GivenHeights{{15, 1}, {13, 1}}},
                    &summary),
            "3,7.0711,7.0711,0.2000,\r\n");
  EXPECT_EQ(summary.network.heightsGiven, 1u);
  // The file's own 87 wins over the given reflector height.
  EXPECT_EQ(Convert("*110001+0000000000000003 21.322+0000000005000000 22.322+0000000010000000 "
                    "31..00+0000000000010000 87..00+0000000000001500\n",
                    {"", Orient::Default, GivenStation{{0, 0}, {0, 0}, GivenStation::Number{0, 0}},
                     GivenHeights{{15, 1}, {13, 1}}}),
            "3,7.0711,7.0711,0.0000,\r\n");
}

TEST(ControlList, RefusesWhatIsNoControlList) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"A,1,2\nB,1;2,3\n", "line 2: not id,E,N[,H]: B,1;2,3"},
      {"A,1,2\nB,1\n", "line 2: not id,E,N[,H]: B,1"},
      {"A,1,2\nC,1,2,3,4\n", "line 2: not id,E,N[,H]: C,1,2,3,4"},
      {"id,E,N\nA,1,2\nA,1,2.5\n", "line 3: point A is given twice with other coordinates"},
      {"id,E,N\n", "no control point (id,E,N[,H] rows or GSI lines with 81 and 82)"},
      {"", "no control point (id,E,N[,H] rows or GSI lines with 81 and 82)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    EXPECT_EQ(ParseControlList(c.text, MeasureUnit::Metre, problem), nullptr);
    EXPECT_EQ(problem, c.problem);
  }
  // A header, blank lines, CR LF, a point given twice alike, a point without height.
  std::string problem;
  const auto list =
      ParseControlList("point,E,N,H\r\n\r\nA,1.5,-2,3\r\nA,1.5,-2,3\r\nB, 4 ,5\r\n", MeasureUnit::Metre, problem);
  ASSERT_NE(list, nullptr) << problem;
  EXPECT_EQ(list->points.size(), 2u);
  EXPECT_EQ(ToDouble(*list->Find("A")->northing), -2.0);
  EXPECT_FALSE(list->Find("B")->height.has_value());
}

// A traverse of four stations whose circles are each turned by an unknown
// amount, two faces with collimation and index errors, details from each: only
// the first two stations are known. Every mean point comes back within 2 mm, and
// each face's within what the errors make of it (0.0012 gon at 130 m: 2.5 mm).
TEST(PlacingSetUps, ATraverseOfKnownTruthComesBack) {
  struct Point {
    std::string id;
    double e, n, h;
  };
  const Point stations[] = {{"T1", 5000, 8000, 200},
                            {"T2", 5100.25, 8050.5, 201.5},
                            {"T3", 5230.125, 8020.75, 199.25},
                            {"T4", 5310.5, 8120.25, 202}};
  const Point details[] = {{"d1", 5050, 8100, 200.5}, {"d2", 5180, 7990, 198.75}, {"d3", 5280, 8070, 203.1}};
  const double circles[] = {12.345, 201.5, 333.3, 77.7};  // gon the circle reads above the azimuth
  const double collimation = 0.0012, index = -0.0008, ih = 1.5, th = 1.3;
  const auto round = [](double value, double step) { return static_cast<std::int64_t>(std::llround(value / step)); };
  const auto gon = [](double radians) { return radians * 200 / kPi; };
  std::string text;
  std::map<std::string, Point> truth;
  for (const Point& point : stations) truth[point.id] = point;
  for (const Point& point : details) truth[point.id] = point;
  for (std::size_t s = 0; s < 4; ++s) {
    const Point& station = stations[s];
    text += SetUpBlock(station.id);
    std::vector<const Point*> targets;
    if (s > 0) targets.push_back(&stations[s - 1]);
    if (s < 3) targets.push_back(&stations[s + 1]);
    for (const Point& detail : details) targets.push_back(&detail);
    for (int face = 0; face < 2; ++face) {
      for (const Point* target : targets) {
        const double de = target->e - station.e, dn = target->n - station.n;
        const double dh = target->h + th - station.h - ih, horizontal = std::hypot(de, dn);
        const double azimuth = gon(std::atan2(de, dn));
        const double zenith = gon(std::atan2(horizontal, dh)), slope = std::hypot(horizontal, dh);
        const double hz = std::fmod(azimuth + circles[s] + (face == 0 ? -collimation : 200 + collimation) + 800, 400);
        const double v = face == 0 ? zenith + index : 400 - zenith + index;
        text += Sight(target->id, round(hz, 1e-5), round(v, 1e-5), round(slope, 0.001));
      }
    }
  }
  const std::string control = "T1,5000,8000,200\nT2,5100.25,8050.5,201.5\n";
  for (const Faces faces : {Faces::Each, Faces::Mean}) {
    SCOPED_TRACE(faces == Faces::Mean ? "mean" : "each");
    RunSummary summary;
    std::istringstream rows(Convert(text, {control, Orient::Default, std::nullopt, std::nullopt, faces}, &summary));
    std::size_t compared = 0;
    for (std::string row; std::getline(rows, row);) {
      const auto [id, e, n, h] = test::PointRowOf(row);
      const Point& point = truth.at(id);
      const double within = faces == Faces::Mean ? 0.002 : 0.006;
      EXPECT_NEAR(std::stod(e), point.e, within) << row;
      EXPECT_NEAR(std::stod(n), point.n, within) << row;
      EXPECT_NEAR(std::stod(h), point.h, within) << row;
      ++compared;
    }
    // Four stations, each target once or in both faces, but for the sights to T1 and T2.
    EXPECT_EQ(compared, faces == Faces::Mean ? 19u : 4u + 2u * 15u);
    EXPECT_EQ(summary.network.notPlaced + summary.network.notOriented, 0u);
    EXPECT_EQ(summary.network.setUps.size(), 4u);
    EXPECT_EQ(summary.network.residualsBeyond, 0u);
  }
}

// GeoEasy's network: 22 set-ups on code blocks, no coordinate in the file. In a
// local system (--station 0,0,0) every station is placed and oriented, and each
// station's determinations from the set-ups that measured it agree within a
// centimetre.
TEST(PlacingSetUps, GeoEasysNetworkInALocalSystem) {
  const fs::path sample = fs::path(KESTROVA_SOURCE_DIR) / "../shared/gsi-samples/geoeasy_network.GSI";
  if (!fs::exists(sample)) GTEST_SKIP() << "no ../shared/gsi-samples beside the sources";
  RunSummary summary;
  const std::string data =
      Convert(test::ReadBytes(sample), {"", Orient::Default, GivenStation{{0, 0}, {0, 0}, GivenStation::Number{0, 0}}},
              &summary);
  EXPECT_EQ(data.substr(0, data.find("\r\n")), "BP04,0.0000,0.0000,0.0000,");
  EXPECT_EQ(summary.network.setUps.size(), 22u);
  EXPECT_EQ(summary.network.notPlaced + summary.network.notOriented + summary.network.sightsNotPlaced, 0u);
  EXPECT_EQ(summary.points.computed, 1400u);
  EXPECT_EQ(summary.network.closures.size(), 22u);
  for (const StationClosure& closure : summary.network.closures) {
    EXPECT_LT(std::stod(closure.largestDifference), 0.01) << closure.station;
  }
  EXPECT_EQ(summary.network.closuresBeyond, 0u);
}

}  // namespace
}  // namespace kestrova
