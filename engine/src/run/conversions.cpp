#include "kestrova/conversions.h"

#include "classic_conversion.h"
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

constexpr const char* kMeasurementWithDistance = "measurement (word 21) with a slope distance (word 31)";

constexpr ConversionInfo kConversions[] = {
    {Conversion::Classic, "classic", nullptr, nullptr, nullptr, AngleUnit::None, ".txt", LineEnds::LineFeed, false,
     true, false, false, kMeasurementWithDistance, &RunLinesThrough<ClassicConversion>},
    {Conversion::SurveyDegrees, "survey (degrees)", "--angles", "deg", kAnglesHelp, AngleUnit::Degrees, ".txt",
     LineEnds::AnyCarriageReturn, true, false, true, true, kMeasurementWithDistance, &RunLinesThrough<SurveyConverter>},
    {Conversion::SurveyGon, "survey (gon)", "--angles", "gon", kAnglesHelp, AngleUnit::Gon, ".txt",
     LineEnds::AnyCarriageReturn, true, false, true, true, kMeasurementWithDistance, &RunLinesThrough<SurveyConverter>},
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
