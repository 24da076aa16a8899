/*
 * Holds one table that describes every conversion: the option and argument that select it, the
 * extras it takes, the function that runs it and the one that reports its findings. SurveyRow and
 * PointsRow fill in what the rows of a family share, so the table spells out only the differences.
 * InfoOf finds a row by position and InfoOfKey by its text key. A new conversion needs its row at
 * the position of its enum value, which InEnumOrder checks during compilation.
 */
#include "kestrova/conversions.h"

#include "classic_conversion.h"
#include "levelling_converter.h"
#include "point_layout.h"
#include "points_converter.h"
#include "run_lines.h"
#include "survey_converter.h"

namespace kestrova {
namespace {

// Shared by the classic and the survey rows, which need the same two words for a data line.
constexpr const char* kMeasurementWithDistance = "measurement (word 21) with a slope distance (word 31)";
constexpr const char* kLevellingNeeds = "levelling line (41 \"?\") with a back and a fore sight (331, 332)";
constexpr const char* kPointNeeds =
    "point: a station with coordinates (84, 85), coordinates (81, 82), or a measurement under such a station";

// The survey rows differ only in their identity, their texts and the angle unit; one
// SurveyConverter runs them all. No layout is named, so that column keeps its default.
constexpr ConversionInfo SurveyRow(Conversion conversion, const char* key, const char* name, const char* argument,
                                   AngleUnit angles) {
  // Designated initializers must follow the order in which ConversionInfo declares its members, so
  // a new column goes at the matching place in each initializer list here.
  return {.conversion = conversion,
          .family = Family::Survey,
          .key = key,
          .name = name,
          .option = "--angles",
          .argument = argument,
          .writes = nullptr,
          .angles = angles,
          .extension = ".txt",
          .lineEnds = LineEnds::AnyCarriageReturn,
          .takesHeader = true,
          .takesFileUnits = false,
          .takesLength = true,
          .takesStation = false,
          .takesPlot = false,
          .takesFaces = true,
          .takesNetwork = false,
          .takesHeights = true,
          .takesCrs = false,
          .takesAttributes = false,
          .takesTextHeight = false,
          .offeredForWrongNumbers = true,
          .dataLineNeeds = kMeasurementWithDistance,
          .run = &RunLinesThrough<SurveyConverter>,
          .findings = &AddSurveyFindings};
}

// One PointsConverter runs all point formats, and `layout` tells them apart. The row keeps the
// address of the layout, so the driver must have static storage, which a constexpr table demands
// anyway. The four flags stand side by side as header, CRS, attributes and text height, and two
// swapped ones would still compile. The csv row passes true, false, true, false: it takes a header
// and attributes, but no CRS and no text height.
constexpr ConversionInfo PointsRow(Conversion conversion, const char* key, const char* name, const char* argument,
                                   const char* writes, const char* extension, bool takesHeader, bool takesCrs,
                                   bool takesAttributes, bool takesTextHeight, const PointLayoutDriver& layout) {
  return {.conversion = conversion,
          .family = Family::Points,
          .key = key,
          .name = name,
          .option = "--points",
          .argument = argument,
          .writes = writes,
          .angles = AngleUnit::None,
          .extension = extension,
          .lineEnds = LineEnds::AnyCarriageReturn,
          .takesHeader = takesHeader,
          .takesFileUnits = false,
          .takesLength = true,
          .takesStation = true,
          .takesPlot = true,
          .takesFaces = true,
          .takesNetwork = true,
          .takesHeights = true,
          .takesCrs = takesCrs,
          .takesAttributes = takesAttributes,
          .takesTextHeight = takesTextHeight,
          .offeredForWrongNumbers = false,
          .dataLineNeeds = kPointNeeds,
          .run = &RunLinesThrough<PointsConverter>,
          .findings = &AddPointsFindings,
          .layout = &layout};
}

// Each row names its columns, so that a new column cannot shift the others.
constexpr ConversionInfo kConversions[] = {
    {.conversion = Conversion::Classic,
     .family = Family::Classic,
     .key = "classic",
     .name = "classic",
     .option = nullptr,
     .argument = nullptr,
     .writes = nullptr,
     .angles = AngleUnit::None,
     .extension = ".txt",
     .lineEnds = LineEnds::LineFeed,
     .takesHeader = false,
     .takesFileUnits = true,
     .takesLength = false,
     .takesStation = false,
     .takesPlot = false,
     .takesFaces = false,
     .takesNetwork = false,
     .takesHeights = false,
     .takesCrs = false,
     .takesAttributes = false,
     .takesTextHeight = false,
     .offeredForWrongNumbers = false,
     .dataLineNeeds = kMeasurementWithDistance,
     .run = &RunLinesThrough<ClassicConversion>,
     .findings = &AddClassicFindings},
    SurveyRow(Conversion::SurveyDegrees, "survey-deg", "survey (degrees)", "deg", AngleUnit::Degrees),
    SurveyRow(Conversion::SurveyGon, "survey-gon", "survey (gon)", "gon", AngleUnit::Gon),
    PointsRow(Conversion::PointsCsv, "points-csv", "points (csv)", "csv", "point,E,N,H,code", ".csv", true, false, true,
              false, kCsvLayout),
    PointsRow(Conversion::PointsPnezd, "points-pnezd", "points (pnezd)", "pnezd", "Civil 3D's PNEZD", ".txt", false,
              false, false, false, kPnezdLayout),
    PointsRow(Conversion::PointsCass, "points-cass", "points (cass)", "cass", "South CASS", ".dat", false, false, false,
              false, kCassLayout),
    PointsRow(Conversion::PointsDxf, "points-dxf", "points (dxf)", "dxf", "an AutoCAD R12 drawing", ".dxf", false,
              false, true, true, kDxfLayout),
    PointsRow(Conversion::PointsGeojson, "points-geojson", "points (geojson)", "geojson", "a GeoJSON FeatureCollection",
              ".geojson", false, true, false, false, kGeoJsonLayout),
    PointsRow(Conversion::PointsLandxml, "points-landxml", "points (landxml)", "landxml", "LandXML 1.2 CgPoints",
              ".xml", false, true, false, false, kLandXmlLayout),
    {.conversion = Conversion::Levelling,
     .family = Family::Levelling,
     .key = "levelling",
     .name = "levelling",
     .option = "--levelling",
     .argument = nullptr,
     .writes = nullptr,
     .angles = AngleUnit::None,
     .extension = ".csv",
     .lineEnds = LineEnds::AnyCarriageReturn,
     .takesHeader = true,
     .takesFileUnits = false,
     .takesLength = false,
     .takesStation = false,
     .takesPlot = false,
     .takesFaces = false,
     .takesNetwork = false,
     .takesHeights = false,
     .takesCrs = false,
     .takesAttributes = false,
     .takesTextHeight = false,
     .offeredForWrongNumbers = false,
     .dataLineNeeds = kLevellingNeeds,
     .run = &RunLinesThrough<LevellingConverter>,
     .findings = &AddLevellingFindings},
};

// The rows stand in the order of Conversion, which InfoOf relies on.
constexpr bool InEnumOrder() {
  // Walks the rows and compares each enum value with its index: the points-csv row stands fourth,
  // so Conversion::PointsCsv must be 3. A swapped, doubled or skipped row gives false. The walk
  // follows the rows and not the enumerators, so one added after the last needs its row added by
  // hand.
  int row = 0;
  for (const ConversionInfo& info : kConversions) {
    if (static_cast<int>(info.conversion) != row++) return false;
  }
  return true;
}
// Stops the build when the order is broken, so InfoOf needs no search at run time.
static_assert(InEnumOrder());

}  // namespace

// The span views a static array, so it stays valid for the whole run, and its order is that of
// Conversion.
std::span<const ConversionInfo> Conversions() noexcept { return kConversions; }

// The enum value is the index, with no range check: the argument must be an enumerator that has a
// row. Text from outside goes through InfoOfKey, which can answer that there is none.
const ConversionInfo& InfoOf(Conversion conversion) noexcept {
  return kConversions[static_cast<std::size_t>(conversion)];
}

// Compares the characters exactly, upper and lower case being different: "points-csv" finds its
// row, "Points-CSV" and an empty key give nullptr, which the caller must test for. The keys are
// distinct, so the first match is the only one.
const ConversionInfo* InfoOfKey(std::string_view key) noexcept {
  for (const ConversionInfo& info : kConversions) {
    if (key == info.key) return &info;
  }
  return nullptr;
}

}  // namespace kestrova
