// The plan of a points conversion: what it keeps of each point, its scale bar and
// label places, and its SVG.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert_lines.h"
#include "kestrova/plan.h"
#include "points_converter.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova {
namespace {

// Each plan in these tests comes from a real points conversion: PlanOf passes the address of a
// local plan in the options, drops the converted text and returns what the converter left in the
// plan. The tests then check the plan's points and extents, and read its SVG back by searching the
// text for marks. The scale bar and label tests need no plan and call their helpers directly with
// plain numbers.
Plan PlanOf(const std::string& text, MeasureUnit length = MeasureUnit::Metre) {
  Plan plan;
  ConvertOptions options;
  options.conversion = Conversion::PointsCsv;
  options.length = length;
  options.plan = &plan;
  test::ConvertLines<PointsConverter>(text, options);
  return plan;
}

// Every point the conversion writes, with its texts as written, whether it is a
// station, and the station a computed point was measured from.
TEST(Plan, KeepsEveryPointWritten) {
  const std::string gsi = test::ReadBytes(std::filesystem::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi");
  const Plan plan = PlanOf(gsi);
  // Must stop the test on a mismatch, since the loop below runs over the plan's size and indexes
  // the four expected rows with it.
  ASSERT_EQ(plan.points.size(), 4u);
  const struct {
    const char* id;
    const char* code;
    const char* e;
    const char* n;
    const char* h;
    bool station;
    // An index into plan.points, not a point id: 0 is S1, and -1 means measured from no station.
    std::int64_t from;
  } expected[] = {
      {"S1", "STAKE", "1000.0000", "2000.0000", "100.0000", true, -1},
      {"3", "TREE", "1007.0711", "2007.0711", "100.2000", false, 0},
      {"4", "", "1010.0000", "2010.0000", "", false, -1},  // recorded, not measured
      {"5", "", "1020.0000", "2000.0000", "99.0000", false, 0},
  };
  for (std::size_t i = 0; i < plan.points.size(); ++i) {
    const PlanPoint& point = plan.points[i];
    const auto& want = expected[i];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(point.id, want.id);
    EXPECT_EQ(point.code, want.code);
    EXPECT_EQ(point.eastingText, want.e);
    EXPECT_EQ(point.northingText, want.n);
    EXPECT_EQ(point.heightText, want.h);
    EXPECT_EQ(point.station, want.station);
    EXPECT_EQ(point.from, want.from);
    // The number equals its written text, so it carries the rounding to four decimals: 1007.0711,
    // not 1007.0710678.
    EXPECT_DOUBLE_EQ(point.easting, std::stod(want.e));
    EXPECT_DOUBLE_EQ(point.northing, std::stod(want.n));
  }
  EXPECT_EQ(plan.unit, MeasureUnit::Metre);
  EXPECT_EQ(PlanOf(gsi, MeasureUnit::Foot).unit, MeasureUnit::Foot);
  const PlanExtents extents = ExtentsOf(plan);
  EXPECT_FALSE(extents.empty);
  EXPECT_EQ(extents.minEasting, 1000);
  EXPECT_EQ(extents.maxEasting, 1020);
  EXPECT_EQ(extents.minNorthing, 2000);
  EXPECT_EQ(extents.maxNorthing, 2010);
}

// The plan keeps its points packed: every text comes back whole, whatever its
// length (one past the short form, one larger than a block of the store), across
// the store's blocks and chunks, and a plan moved keeps its texts.
TEST(Plan, PackedPointsComeBackWhole) {
  const std::string longId(300, 'L'), hugeCode(3 << 20, 'C');
  const auto idOf = [&](std::size_t i) {
    if (i == 7) return longId;
    if (i == 9) return std::string(254, 'x');
    if (i == 11) return std::string();
    return std::string("P").append(std::to_string(i));
  };
  PlanPoints points;
  const std::size_t count = 20000;  // several chunks of records and blocks of texts
  for (std::size_t i = 0; i < count; ++i) {
    const std::string id = idOf(i), easting = std::to_string(i) + ".0000";
    points.push_back({static_cast<double>(i), -static_cast<double>(i), id, i == 5 ? std::string_view(hugeCode) : "",
                      easting, "2.5000", i % 3 ? "" : "100.0000", i % 500 == 0,
                      i % 500 == 0 ? -1 : static_cast<std::int64_t>(i / 500 * 500)});
  }
  Plan plan;
  plan.points = std::move(points);
  ASSERT_EQ(plan.points.size(), count);
  std::size_t i = 0;
  for (const PlanPoint& point : plan.points) {
    SCOPED_TRACE(i);
    ASSERT_EQ(point.id, idOf(i));
    ASSERT_EQ(point.code, i == 5 ? std::string_view(hugeCode) : "");
    ASSERT_EQ(point.eastingText, std::to_string(i) + ".0000");
    ASSERT_EQ(point.northingText, "2.5000");
    ASSERT_EQ(point.heightText, i % 3 ? "" : "100.0000");
    ASSERT_EQ(point.easting, static_cast<double>(i));
    ASSERT_EQ(plan.points.Place(i).northing, -static_cast<double>(i));
    ASSERT_EQ(plan.points.Place(i).station, i % 500 == 0);
    ASSERT_EQ(point.from, i % 500 == 0 ? -1 : static_cast<std::int64_t>(i / 500 * 500));
    ++i;
  }
}

TEST(Plan, ScaleBarLengthIsOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    // The longest round length that still fits: 7.3 gives 5 because 10 would be too long. The
    // exact limits 10 and 5e6 must come back unchanged, not one step lower.
    double longest, length;
  } cases[] = {{7.3, 5}, {10, 10}, {19.99, 10}, {250, 200}, {0.034, 0.02}, {1999, 1000}, {5e6, 5e6}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ScaleBarLength(c.longest), c.length) << c.longest;
}

TEST(Plan, LabelsThatWouldOverlapAreHidden) {
  LabelPlaces places(30, 10, 300, 200);
  EXPECT_TRUE(places.Take(100, 100, 30, 10));
  // The first label covers 100 to 130 across and 100 to 110 down, so this one shares just a 1 by 1
  // corner with it.
  EXPECT_FALSE(places.Take(129, 109, 30, 10)) << "overlaps the first";
  EXPECT_TRUE(places.Take(130, 100, 30, 10)) << "touches it only";
  EXPECT_TRUE(places.Take(0, 20, 200, 10)) << "a wide label over several cells";
  EXPECT_FALSE(places.Take(195, 25, 5, 1)) << "inside the wide one's far cells";
  EXPECT_TRUE(places.Take(-50, -50, 20, 10)) << "beyond the drawing, in its edge cells";
  EXPECT_FALSE(places.Take(-40, -45, 5, 5));
  EXPECT_TRUE(places.Take(290, 195, 40, 10));
}

// One element per point, a triangle for a station, its id and coordinates as the
// title, north up and east right, and every text escaped.
TEST(Plan, SvgHasAnElementPerPointAtItsPlace) {
  const Plan read = PlanOf(test::ReadBytes(std::filesystem::path(KESTROVA_SOURCE_DIR) / "tests/fixtures/points.gsi"));
  Plan plan;
  for (std::size_t i = 0; i < read.points.size(); ++i) {
    PlanPoint point = read.points[i];
    if (i == 2) point.id = "<4&\x01>";
    plan.points.push_back(point);
  }
  const std::string svg = PlanSvg(plan, true);
  // Each mark: its class, its place (a circle's centre, a triangle's top) and its title.
  struct Mark {
    std::string kind, title;
    double x = 0, y = 0;
  };
  std::vector<Mark> marks;
  const auto attribute = [](std::string_view tag, std::string_view name) {
    std::string key(1, ' ');
    key.append(name).append("=\"");
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::string();
    const std::size_t start = at + key.size();
    return std::string(tag.substr(start, tag.find('"', start) - start));
  };
  for (std::size_t at = 0;;) {
    at = std::min(svg.find("<circle class=\"", at), svg.find("<polygon class=\"station", at));
    if (at == std::string::npos) break;
    const std::string_view tag(svg.data() + at, svg.find('>', at) - at);
    const std::size_t title = svg.find("<title>", at) + 7;
    Mark mark{attribute(tag, "class"), svg.substr(title, svg.find("</title>", title) - title)};
    if (mark.kind == "point") {
      mark.x = std::stod(attribute(tag, "cx"));
      mark.y = std::stod(attribute(tag, "cy"));
    } else {
      const std::string corners = attribute(tag, "points");
      mark.x = std::stod(corners);
      mark.y = std::stod(corners.substr(corners.find(',') + 1));
    }
    marks.push_back(mark);
    at = title;
  }
  ASSERT_EQ(marks.size(), 4u) << svg;
  EXPECT_EQ(marks[0].kind, "station");
  EXPECT_EQ(marks[0].title, "S1 (STAKE): E 1000.0000, N 2000.0000, H 100.0000");
  EXPECT_EQ(marks[2].title, "&lt;4&amp;\xef\xbf\xbd&gt;: E 1010.0000, N 2010.0000");
  const auto x = [&](std::size_t i) { return marks[i].x; };
  const auto y = [&](std::size_t i) { return marks[i].y; };
  // S1 (1000, 2000) lies left of 5 (1020, 2000) at the same height; 4 (1010, 2010) above both.
  EXPECT_LT(x(0), x(3));
  EXPECT_LT(y(2), y(3));
  EXPECT_NEAR(x(3) - x(0), 2 * (x(2) - x(0)), 0.02) << "one scale in both directions";
  EXPECT_NEAR(y(3) - y(2), (x(3) - x(0)) / 2, 0.02);
  EXPECT_NE(svg.find("<g id=\"lines\""), std::string::npos);
  EXPECT_NE(svg.find(">5 m</text>"), std::string::npos) << "the scale bar in the plan's unit";
  EXPECT_EQ(PlanSvg(plan, false).find("<g id=\"lines\""), std::string::npos);
}

// Far coordinates make long numbers: every element stays whole (a fixed buffer
// once cut the scale bar's, and browsers showed an error box).
TEST(Plan, SvgOfFarCoordinatesIsWhole) {
  Plan plan;
  // The extents of GeoEasy's coords.gsi.
  for (const auto& [easting, northing] : {std::pair{698406.901, 173419.641}, std::pair{698483.401, 173502.662}}) {
    const std::string eastingText = std::to_string(easting), northingText = std::to_string(northing);
    plan.points.push_back({easting, northing, "9001", "", eastingText, northingText, "", false, -1});
  }
  const std::string svg = PlanSvg(plan, true);
  ASSERT_TRUE(svg.ends_with("</svg>\n"));
  // Each "<" closed by its ">" before the next "<".
  std::size_t elements = 0;
  for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1), ++elements) {
    const std::size_t close = svg.find('>', at);
    ASSERT_NE(close, std::string::npos) << svg.substr(at, 300);
    EXPECT_LT(close, svg.find('<', at + 1)) << svg.substr(at, 300);
  }
  EXPECT_GT(elements, 10u);
  EXPECT_NE(svg.find(" m</text>"), std::string::npos) << "the scale bar's label";
}

}  // namespace
}  // namespace kestrova
