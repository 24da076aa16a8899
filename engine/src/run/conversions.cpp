#include "kestrova/conversions.h"

#include "classic_conversion.h"
#include "points_converter.h"
#include "run_lines.h"
#include "survey_converter.h"

namespace kestrova {
namespace {

constexpr const char* kAnglesHelp =
    "the survey conversion: angles in degrees or gon (5 decimals),\n"
    "lengths in metres or feet (--length, 4 decimals),\n"
    "read in every unit the file names; the horizontal distance\n"
    "from SD and V where word 32 is missing, the height difference\n"
    "from ih + SD cos V - th where word 83 or the station's 86 is;\n"
    "a value that cannot be known is an empty field. GSI-8 and\n"
    "GSI-16 words, LF, CR LF or CR line ends.";

constexpr const char* kPointsHelp =
    "the points conversion: id, easting, northing, height and code\n"
    "of each point, in the layout named: csv (point,E,N,H,code),\n"
    "pnezd (Civil 3D), cass (South CASS), dxf (an AutoCAD R12\n"
    "drawing). Coordinates the instrument recorded (81, 82, 83)\n"
    "as they are; others computed from the station (84, 85, 86,\n"
    "or --station) and the measurement: E = E0 + HD sin Hz,\n"
    "N = N0 + HD cos Hz, H = H0 + ih + SD cos V - th.";

constexpr const char* kMeasurementWithDistance = "measurement (word 21) with a slope distance (word 31)";
constexpr const char* kPointNeeds =
    "point: a station with coordinates (84, 85), coordinates (81, 82), or a measurement under such a station";

constexpr ConversionInfo kConversions[] = {
    {Conversion::Classic, "classic", nullptr, nullptr, nullptr, AngleUnit::None, ".txt", LineEnds::LineFeed, false,
     true, false, false, false, kMeasurementWithDistance, &RunLinesThrough<ClassicConversion>},
    {Conversion::SurveyDegrees, "survey (degrees)", "--angles", "deg", kAnglesHelp, AngleUnit::Degrees, ".txt",
     LineEnds::AnyCarriageReturn, true, false, true, true, false, kMeasurementWithDistance, &RunLinesThrough<SurveyConverter>},
    {Conversion::SurveyGon, "survey (gon)", "--angles", "gon", kAnglesHelp, AngleUnit::Gon, ".txt",
     LineEnds::AnyCarriageReturn, true, false, true, true, false, kMeasurementWithDistance, &RunLinesThrough<SurveyConverter>},
    {Conversion::PointsCsv, "points (csv)", "--points", "csv", kPointsHelp, AngleUnit::None, ".csv",
     LineEnds::AnyCarriageReturn, true, false, false, true, true, kPointNeeds, &RunLinesThrough<PointsConverter>},
    {Conversion::PointsPnezd, "points (pnezd)", "--points", "pnezd", kPointsHelp, AngleUnit::None, ".txt",
     LineEnds::AnyCarriageReturn, false, false, false, true, true, kPointNeeds, &RunLinesThrough<PointsConverter>},
    {Conversion::PointsCass, "points (cass)", "--points", "cass", kPointsHelp, AngleUnit::None, ".dat",
     LineEnds::AnyCarriageReturn, false, false, false, true, true, kPointNeeds, &RunLinesThrough<PointsConverter>},
    {Conversion::PointsDxf, "points (dxf)", "--points", "dxf", kPointsHelp, AngleUnit::None, ".dxf",
     LineEnds::AnyCarriageReturn, false, false, false, true, true, kPointNeeds, &RunLinesThrough<PointsConverter>},
};

// The rows stand in the order of Conversion, which InfoOf relies on.
constexpr bool InEnumOrder() {
  int row = 0;
  for (const ConversionInfo& info : kConversions) {
    if (static_cast<int>(info.conversion) != row++) return false;
  }
  return true;
}
static_assert(InEnumOrder());

}  // namespace

std::span<const ConversionInfo> Conversions() noexcept { return kConversions; }

const ConversionInfo& InfoOf(Conversion conversion) noexcept {
  return kConversions[static_cast<std::size_t>(conversion)];
}

}  // namespace kestrova
