// The points conversion: a table of lines per rule, the layouts, the DXF's
// extents, and the real files of other programs' instruments.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convert_lines.h"
#include "kestrova/kestrova.h"
#include "points_converter.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

struct PointsRun {
  Conversion layout = Conversion::PointsCsv;
  MeasureUnit length = MeasureUnit::Metre;
  std::optional<GivenStation> station = std::nullopt;
  bool header = false;
  bool attributes = false;
  Faces faces = Faces::Each;
};

// The data of `text` (its lines read as the run reads them) through a points
// conversion.
std::string Convert(const std::string& text, const PointsRun& run = {}, RunSummary* summary = nullptr) {
  ConvertOptions options;
  options.summary = summary;
  options.conversion = run.layout;
  options.header = run.header;
  options.length = run.length;
  options.station = run.station;
  options.attributes = run.attributes;
  options.faces = run.faces;
  return test::ConvertLines<PointsConverter>(text, options);
}

// The drawing of `text` as a data file holds it: its extents and layers written
// over their placeholders, which a stream does not take.
void ConvertToDrawingFile(const std::string& text, RunSummary& summary, std::string& drawing) {
  test::TempDir dir;
  test::WriteBytes(dir / "in.gsi", text);
  ConvertOptions options;
  options.summary = &summary;
  options.conversion = Conversion::PointsDxf;
  ASSERT_EQ(ConvertFile(dir / "in.gsi", dir / "out.dxf", options), ConvertDone);
  drawing = test::ReadBytes(dir / "out.dxf");
}

std::string Block(const std::string& id, const std::string& words) {
  return "*110001+" + std::string(16 - id.size(), '0') + id + " " + words + "\n";
}

// A station at E 1000, N 2000, H 100 m with ih 1.5 m, and a reflector height of 1.3 m.
const std::string kStation = Block("S1",
                                   "84..00+0000000001000000 85..00+0000000002000000 86..00+0000000000100000 "
                                   "88..00+0000000000001500 87..00+0000000000001300 71....+00000000000STAKE ");
const std::string kSd = "31..00+0000000000010000 ";    // 10 m
const std::string kHz50 = "21.322+0000000005000000 ";  // 50 gon: 45 degrees
const std::string kV100 = "22.322+0000000010000000 ";  // horizontal

TEST(PointsConversion, WritesEachPointByItsRule) {
  const struct {
    const char* name;
    std::string lines;
    const char* output;
  } cases[] = {
      {"a station with coordinates", kStation, "S1,1000.0000,2000.0000,100.0000,STAKE\r\n"},
      {"a station without northing: no point", Block("S2", "84..00+0000000001000000 "), ""},
      {"recorded coordinates, no height", Block("4", "81..00+0000000001010000 82..00+0000000002010000 "),
       "4,1010.0000,2010.0000,,\r\n"},
      {"recorded coordinates win over a measurement",
       kStation + Block("4", kHz50 + kV100 + kSd +
                                 "81..00+0000000000001000 82..00+0000000000002000 "
                                 "83..00+0000000000003000 "),
       "S1,1000.0000,2000.0000,100.0000,STAKE\r\n4,1.0000,2.0000,3.0000,\r\n"},
      // HD = 10 sin 100 gon = 10; E = 1000 + 10 sin 45, N = 2000 + 10 cos 45 (7.0710678);
      // H = 100 + 1.5 + 10 cos 100 gon - 1.3.
      {"computed from SD and V", kStation + Block("3", kHz50 + kV100 + kSd),
       "S1,1000.0000,2000.0000,100.0000,STAKE\r\n3,1007.0711,2007.0711,100.2000,\r\n"},
      {"word 32 as HD, word 83 as H",
       kStation + Block("5",
                        "21.322+0000000010000000 31..00+0000000000020100 32..00+0000000000020000 "
                        "83..00+0000000000099000 "),
       "S1,1000.0000,2000.0000,100.0000,STAKE\r\n5,1020.0000,2000.0000,99.0000,\r\n"},
      // Hz 30 degrees: E = 1000 + 1.2345 / 2 = 1000.61725, rounded up.
      {"a tie rounded half up", kStation + Block("6", "21.323+0000000003000000 32..00+0000000000001234 " + kSd),
       "S1,1000.0000,2000.0000,100.0000,STAKE\r\n6,1000.6170,2001.0687,,\r\n"},
      {"no vertical angle: no computed height", kStation + Block("7", kHz50 + "32..00+0000000000010000 " + kSd),
       "S1,1000.0000,2000.0000,100.0000,STAKE\r\n7,1007.0711,2007.0711,,\r\n"},
      {"a measurement's own ih and th",
       kStation + Block("8", kHz50 + kV100 + kSd + "87..00+0000000000002000 88..00+0000000000001700 "),
       "S1,1000.0000,2000.0000,100.0000,STAKE\r\n8,1007.0711,2007.0711,99.7000,\r\n"},
      {"no station yet: no point", Block("3", kHz50 + kV100 + kSd), ""},
      {"a set-up block: a station without coordinates",
       Block("0", "41....+0000000000000002 42....+0000000000000ST1 43....+0000000000001500 ") +
           Block("3", kHz50 + kV100 + kSd),
       ""},
      {"Hz without a value: no point", kStation + Block("3", "21.322+00000000-------- " + kV100 + kSd),
       "S1,1000.0000,2000.0000,100.0000,STAKE\r\n"},
      {"SD 0: no point", kStation + Block("3", kHz50 + kV100 + "31..00+0000000000000000 "),
       "S1,1000.0000,2000.0000,100.0000,STAKE\r\n"},
      {"codes: leading zeros and dashes go",
       Block("9", "81..00+0000000000001000 82..00+0000000000002000 71....+00000000000----- ") +
           Block("10", "81..00+0000000000001000 82..00+0000000000002000 71....+000000000000TREE "),
       "9,1.0000,2.0000,,\r\n10,1.0000,2.0000,,TREE\r\n"},
      {"an id and a code with a comma, quoted",
       Block("A,1", "81..00+0000000000001000 82..00+0000000000002000 71....+0000000000000T,\"2 "),
       "\"A,1\",1.0000,2.0000,,\"T,\"\"2\"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Convert(c.lines), c.output);
  }
}

TEST(PointsConversion, CountsWhyALineGaveNoPoint) {
  RunSummary summary;
  Convert(Block("1", kHz50 + kV100 + kSd) +  // before any station
              Block("0", "41....+0000000000000021 43....+0000000000001500 ") +
              Block("2", kHz50 + kV100 + kSd) +  // under the set-up
              kStation + Block("3", "21.322+00000000-------- " + kV100 + kSd) + Block("4", kHz50 + kV100) +
              Block("5", kHz50 + kSd) + Block("6", kHz50 + kV100 + kSd) + Block("6", kHz50 + kV100 + kSd),
          {}, &summary);
  EXPECT_EQ(summary.points.noStation, 1u);
  // The set-up block's station: nothing coordinates it, so its sight gives no point.
  EXPECT_EQ(summary.network.notPlaced, 1u);
  EXPECT_EQ(summary.network.sightsNotPlaced, 1u);
  EXPECT_EQ(summary.measures.setUps, 1u);
  EXPECT_EQ(summary.points.noHorizontal, 1u);
  EXPECT_EQ(summary.points.noDistance, 2u);  // no SD; SD but neither 32 nor V
  EXPECT_EQ(summary.points.stations, 1u);
  EXPECT_EQ(summary.points.computed, 2u);
  EXPECT_EQ(summary.points.repeatedIds, 1u);
  EXPECT_EQ(summary.dataLines, 3u);
  std::vector<FindingKind> kinds;
  for (const Finding& finding : FindingsOf(summary, WordScaling::Fixed)) kinds.push_back(finding.kind);
  EXPECT_EQ(kinds, (std::vector<FindingKind>{FindingKind::PointsComputed, FindingKind::NoStation,
                                             FindingKind::NoHorizontalAngle, FindingKind::NoDistance,
                                             FindingKind::RepeatedPointIds, FindingKind::SetUpsNotPlaced,
                                             FindingKind::StationSetUps}));
}

TEST(PointsConversion, GivenStationServesTheMeasurementsBeforeTheFirst) {
  const std::string lines = Block("3", kHz50 + kV100 + kSd + "87..00+0000000000001300 88..00+0000000000001500 ");
  EXPECT_EQ(Convert(lines, {.station = ParseStation("0,0,0")}), "3,7.0711,7.0711,0.2000,\r\n");
  EXPECT_EQ(Convert(lines, {.station = ParseStation("-10.5,20")}), "3,-3.4289,27.0711,,\r\n");
  // The file's own station takes over.
  EXPECT_EQ(Convert(lines + kStation + lines, {.station = ParseStation("0,0,0")}),
            "3,7.0711,7.0711,0.2000,\r\nS1,1000.0000,2000.0000,100.0000,STAKE\r\n3,1007.0711,2007.0711,100.2000,\r\n");
}

// Ties of irrational factors: a coordinate exactly half-way at the 4th decimal
// though its sines are irrational (their product is rational), or a zero
// distance under a station half-way itself, is decided exactly, half up, not
// dropped as too near a tie to tell.
TEST(PointsConversion, DecidesTiesOfIrrationalFactorsExactly) {
  const struct {
    const char* name;
    std::string words;
    const char* station;
    const char* output;
  } cases[] = {
      // SD 1.0001 sin 50 gon sin 50 gon = 0.50005, in both coordinates.
      {"45 and 45 degrees", "21.322+0000000005000000 22.322+0000000005000000 31..08+0000000000100010 ", "0,0",
       "7,0.5001,0.5001,,\r\n"},
      // 1.0002 sin 18 sin 54 = 0.25005; N = 1.0002 sin 18 cos 54 = 0.18167.
      {"18 and 54 degrees", "21.323+0000000005400000 22.323+0000000001800000 31..08+0000000000100020 ", "0,0",
       "7,0.2501,0.1817,,\r\n"},
      // 1.0002 sin 60 sin 60 = 0.75015; N = 1.0002 sin 60 cos 60 = 0.43310.
      {"60 and 60 degrees", "21.323+0000000006000000 22.323+0000000006000000 31..08+0000000000100020 ", "0,0",
       "7,0.7502,0.4331,,\r\n"},
      // E = 1000.00005 + 0 sin 30 gon.
      {"a zero distance under a station half-way",
       "21.322+0000000003000000 31..08+0000000000100000 32..08+0000000000000000 ", "1000.00005,0",
       "7,1000.0001,0.0000,,\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunSummary summary;
    EXPECT_EQ(Convert(Block("7", c.words), {.station = ParseStation(c.station)}, &summary), c.output);
    EXPECT_EQ(summary.measures.undecidedValues, 0u);
  }
}

// Each layout of the table is whole: a key, a name, its argument and extension of
// its own, and a driver that writes a point.
TEST(PointsConversion, EveryLayoutHasEachPart) {
  std::set<std::string> keys, arguments, extensions;
  for (const ConversionInfo& info : Conversions()) {
    if (info.run != Conversions()[static_cast<std::size_t>(Conversion::PointsCsv)].run) {
      EXPECT_EQ(info.layout, nullptr) << info.key;
      continue;
    }
    SCOPED_TRACE(info.key);
    ASSERT_NE(info.layout, nullptr);
    EXPECT_TRUE(std::string_view(info.key).starts_with("points-"));
    EXPECT_TRUE(keys.insert(info.key).second);
    ASSERT_NE(info.argument, nullptr);
    EXPECT_TRUE(arguments.insert(info.argument).second);
    EXPECT_EQ(std::string_view(info.option), "--points");
    EXPECT_TRUE(std::string_view(info.extension).starts_with('.'));
    ASSERT_NE(info.writes, nullptr);
    const std::unique_ptr<PointLayout> layout = info.layout->make({});
    ASSERT_NE(layout, nullptr);
    std::string out;
    layout->Begin(out);
    const std::size_t begun = out.size();
    layout->Add({"P1", "TREE", "1.0000", "2.0000", "3.0000", false, {}}, out);
    EXPECT_GT(out.size(), begun);
    EXPECT_NE(out.find("P1", begun), std::string::npos);
    layout->End(out);
  }
  EXPECT_FALSE(keys.empty());
}

TEST(PointsConversion, WritesEachLayoutInItsUnit) {
  const std::string lines = kStation + Block("3", kHz50 + kV100 + kSd + "71....+000000000000TREE ");
  const struct {
    PointsRun run;
    const char* output;
  } cases[] = {
      {{.header = true},
       "point,E [m],N [m],H [m],code\r\nS1,1000.0000,2000.0000,100.0000,STAKE\r\n"
       "3,1007.0711,2007.0711,100.2000,TREE\r\n"},
      {{.layout = Conversion::PointsPnezd},
       "S1,2000.0000,1000.0000,100.0000,STAKE\r\n3,2007.0711,1007.0711,100.2000,TREE\r\n"},
      {{.layout = Conversion::PointsCass},
       "S1,STAKE,1000.0000,2000.0000,100.0000\r\n3,TREE,1007.0711,2007.0711,100.2000\r\n"},
      // 1000 m = 3280.8399 ft, 7.0710678 m = 23.1990 ft, 0.2 m = 0.6562 ft
      {{.length = MeasureUnit::Foot, .header = true},
       "point,E [ft],N [ft],H [ft],code\r\nS1,3280.8399,6561.6798,328.0840,STAKE\r\n"
       "3,3304.0389,6584.8788,328.7402,TREE\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(lines, c.run), c.output);
}

// Words 72-79 go with the point wherever it is written from: the line itself, a
// target's sights reduced from both faces, or a set-up the network placed. The
// layouts that carry them write them; the others count the points they leave out.
TEST(PointsConversion, CarriesTheAttributesOrCountsThem) {
  const std::string attributes = "71....+000000000000TREE 72....+0000000000000OAK 74....+0000000000000a,b ";
  const std::string point = kStation + Block("3", kHz50 + kV100 + kSd + attributes);
  // Point 3 in face I and in face II (Hz + 200 gon, V 300 gon).
  const std::string faces = point + Block("3", "21.322+0000000025000000 22.322+0000000030000000 " + kSd + attributes);
  // A set-up block the file does not coordinate, placed by --station.
  const std::string placed = Block("ST1", "41....+0000000000000ST1 ") + Block("3", kHz50 + kV100 + kSd + attributes);
  const std::string row = "3,1007.0711,2007.0711,100.2000,TREE,OAK,,\"a,b\",,,,,\r\n";
  const struct {
    const char* name;
    std::string lines;
    PointsRun run;
    const char* written;  // in the output
    std::uint64_t notWritten;
  } cases[] = {
      {"csv keeps five columns", point, {}, "3,1007.0711,2007.0711,100.2000,TREE\r\n", 1},
      {"csv with --attributes", point, {.attributes = true}, row.c_str(), 0},
      {"the mean of two faces", faces, {.attributes = true, .faces = Faces::Mean}, row.c_str(), 0},
      {"pnezd has no place for them", point, {.layout = Conversion::PointsPnezd, .attributes = true}, "TREE\r\n", 1},
      {"geojson",
       point,
       {.layout = Conversion::PointsGeojson},
       R"("code":"TREE","station":false,"attribute_72":"OAK","attribute_74":"a,b"}})",
       0},
      {"landxml",
       point,
       {.layout = Conversion::PointsLandxml},
       "<Feature name=\"attributes 1\"><Property label=\"72\" value=\"OAK\"/>"
       "<Property label=\"74\" value=\"a,b\"/></Feature>\r\n</CgPoints>\r\n</CgPoints>",
       0},
      {"dxf without --attributes", point, {.layout = Conversion::PointsDxf}, "TREE\r\n", 1},
      {"dxf with --attributes", point, {.layout = Conversion::PointsDxf, .attributes = true}, "1\r\na,b\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunSummary summary;
    const std::string out = Convert(c.lines, c.run, &summary);
    EXPECT_NE(out.find(c.written), std::string::npos) << out;
    EXPECT_EQ(summary.points.attributesNotWritten, c.notWritten);
  }
  ConvertOptions options;
  options.conversion = Conversion::PointsCsv;
  options.attributes = true;
  options.station = GivenStation{{0, 1}, {0, 1}, std::nullopt};
  const std::string out = test::ConvertLines<PointsConverter>(placed, options);
  EXPECT_NE(out.find(",TREE,OAK,,\"a,b\","), std::string::npos) << out;
}

// The drawing puts each point on the layer of its kind and lists every layer it
// uses in its table, once the run is over; a code is no layer name as it is.
TEST(PointsConversion, DrawsEachCodeOnALayerOfItsOwn) {
  const std::string lines = kStation + Block("3", kHz50 + kV100 + kSd + "71....+0000000000tree.1 ") +
                            Block("4", "81..00+0000000001010000 82..00+0000000002010000 71....+000000000000TREE ") +
                            Block("5", kHz50 + kV100 + kSd + "71....+0000000000POINTS ");
  RunSummary summary;
  std::string drawing;
  ASSERT_NO_FATAL_FAILURE(ConvertToDrawingFile(lines, summary, drawing));
  const auto layerOf = [&](const std::string& id) {
    // A point's POINT comes right before its id's TEXT.
    const std::size_t text = drawing.find("\r\n1\r\n" + id + "\r\n");
    const std::size_t point = drawing.rfind("POINT\r\n8\r\n", text);
    return drawing.substr(point + 10, drawing.find('\r', point + 10) - point - 10);
  };
  EXPECT_EQ(layerOf("S1"), "STATIONS");
  EXPECT_EQ(layerOf("3"), "TREE_1");
  EXPECT_EQ(layerOf("4"), "POINTS_NO_HEIGHT");
  EXPECT_EQ(layerOf("5"), "CODE_POINTS");
  const std::string table = drawing.substr(0, drawing.find("ENTITIES"));
  for (const char* layer : {"TREE_1", "CODE_POINTS", "STATIONS", "POINTS_NO_HEIGHT"}) {
    EXPECT_NE(table.find(std::string("LAYER\r\n2\r\n") + layer + "\r\n"), std::string::npos) << layer;
  }
  EXPECT_EQ(table.find("LAYER\r\n2\r\nTREE\r\n"), std::string::npos);  // point 4's code: on no layer of its own
  EXPECT_EQ(summary.points.layersRenamed, 2u);
  EXPECT_EQ(summary.points.firstRenamed, "tree.1 -> TREE_1");
}

TEST(ParseStation, ReadsDecimalNumbersOnly) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"0,0", true},      {"0,0,0", true},        {"-12.5,+3.25,100.123456", true},
      {"1,2,3,4", false}, {"1", false},           {"", false},
      {"1,,2", false},    {"1.5.2,3", false},     {"1e3,2", false},
      {" 1,2", false},    {"1,2.1234567", false}, {"1234567890123456,1", false},
      {"0x10,1", false},  {"1,2,", false},        {".5,5.", true},
      {"-,1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseStation(c.text).has_value(), c.valid) << c.text;
  const auto station = ParseStation("-12.5,3,7.25");
  ASSERT_TRUE(station && station->height);
  EXPECT_EQ(station->easting.digits, -125);
  EXPECT_EQ(station->easting.decimals, 1);
  EXPECT_EQ(station->northing.digits, 3);
  EXPECT_EQ(station->height->digits, 725);
}

// The DXF's extents are known only at the end: written over their placeholder
// in a data file, and the placeholder's empty drawing where the data goes to a
// stream. (tests/check_dxf.sh reads the drawing with GDAL and ezdxf.)
TEST(PointsConversion, WritesTheDrawingsExtentsOverThePlaceholder) {
  RunSummary summary;
  std::string drawing;
  ASSERT_NO_FATAL_FAILURE(ConvertToDrawingFile(
      kStation + Block("3", kHz50 + kV100 + kSd) + Block("4", "81..00+0000000000990000 82..00+0000000002010000 "),
      summary, drawing));
  const auto corner = [&](const char* name) {
    std::istringstream text(drawing.substr(drawing.find(name)));
    std::string line, values;
    std::getline(text, line);
    for (int i = 0; i < 3; ++i) {
      std::getline(text, line);  // the group code
      std::getline(text, line);
      // The value behind its padding, without the CR.
      const std::size_t start = line.find_first_not_of(' ');
      values.append(i ? "," : "").append(line, start, line.size() - 1 - start);
    }
    return values;
  };
  EXPECT_EQ(corner("$EXTMIN"), "990.0000,2000.0000,100.0000");
  EXPECT_EQ(corner("$EXTMAX"), "1007.0711,2010.0000,100.2000");
  EXPECT_FALSE(summary.points.extentsUnknown);
  EXPECT_EQ(drawing.substr(drawing.size() - 8), "0\r\nEOF\r\n");
}

// The instrument's own coordinates as the reference nobody here wrote: ERTOLA's
// GSI-8 file (Total Open Station's samples) holds them on every measurement. Words
// 81-83 removed, the points measured from the two recorded stations are computed
// again and must come back within 2 mm. By hand, point 903 from STAZLIB4 (E
// 524.452, N 445.059, H 0.352, ih 1.330): Hz 285.3167 gon = 256.78503 deg, HD
// 9.469 m: E = 524.452 + 9.469 sin Hz = 524.452 - 9.21804 = 515.2340, N = 445.059
// + 9.469 cos Hz = 445.059 - 2.16577 = 442.8932; V 114.3956 gon, SD 9.716 m, th
// 1.300: H = 0.352 + 1.330 + 9.716 cos V - 1.300 = -1.79600 (recorded: 515.234,
// 442.894, -1.796). Points 1100 on were measured from a set-up the file does not
// record (all 26 cm off, the mark of another station), and are left out.
TEST(PointsConversion, AgreesWithTheInstrumentsOwnCoordinates) {
  const fs::path sample = fs::path(KESTROVA_SOURCE_DIR) / "../shared/gsi-samples/tops_leica_gsi8_ertola.gsi";
  if (!fs::exists(sample)) GTEST_SKIP() << "no ../shared/gsi-samples beside the sources";
  const std::string text = test::ReadBytes(sample);
  std::string recorded, stripped;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    std::string kept;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      const bool coordinate =
          word.compare(0, 2, "81") == 0 || word.compare(0, 2, "82") == 0 || word.compare(0, 2, "83") == 0;
      if (!coordinate || line.find(" 21.") == std::string::npos) kept += word + " ";
    }
    stripped += kept + "\n";
  }
  const auto points = [](const std::string& data) {
    std::map<std::string, std::vector<double>> byId;
    std::istringstream lines(data);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string id, value;
      std::getline(fields, id, ',');
      std::vector<double>& values = byId[id];
      values.clear();
      for (int i = 0; i < 3 && std::getline(fields, value, ','); ++i) values.push_back(std::stod(value));
    }
    return byId;
  };
  const auto reference = points(Convert(text));
  const auto computed = points(Convert(stripped));
  int compared = 0;
  for (const auto& [id, values] : computed) {
    if (id.find_first_not_of("0123456789") != std::string::npos || std::stoi(id) < 850 || std::stoi(id) > 991) {
      continue;
    }
    ASSERT_EQ(values.size(), 3u) << id;
    for (std::size_t axis = 0; axis < 3; ++axis) EXPECT_NEAR(values[axis], reference.at(id)[axis], 0.002) << id;
    ++compared;
  }
  EXPECT_EQ(compared, 117);
  const std::vector<double> point903 = computed.at("903");
  EXPECT_EQ(point903, (std::vector<double>{515.2337, 442.8943, -1.7964}));
}

// Other programs' sample files: the points each holds.
TEST(PointsConversion, ConvertsTheRealSamples) {
  const fs::path samples = fs::path(KESTROVA_SOURCE_DIR) / "../shared/gsi-samples";
  if (!fs::exists(samples)) GTEST_SKIP() << "no ../shared/gsi-samples beside the sources";
  const struct {
    const char* file;
    std::uint64_t points;
    const char* firstLine;
  } cases[] = {
      // 48 points with coordinates and no measurement.
      {"geoeasy_coords.gsi", 48, "9001,698460.3320,173419.6410,-0.0920,"},
      // Its station (84-86, 88), then every measurement computed from it.
      {"geodepy_gsisample.gsi", 147, "8,999.9994,1049.4655,100.6701,"},
      {"tops_leica_gsi8_ertola.gsi", 697, "1,515.8360,525.8710,3.0790,1"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path copy = test::CopyInto(dir.Path(), samples / c.file);
    RunSummary summary;
    ConvertOptions options;
    options.summary = &summary;
    options.conversion = Conversion::PointsCsv;
    ASSERT_EQ(ConvertFile(copy, dir / "out.csv", options), ConvertDone);
    const std::string data = test::ReadBytes(dir / "out.csv");
    EXPECT_EQ(data.substr(0, data.find("\r\n")), c.firstLine);
    EXPECT_EQ(summary.dataLines, c.points);
  }
}

}  // namespace
}  // namespace kestrova
