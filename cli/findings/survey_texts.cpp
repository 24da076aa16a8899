// The English texts of the survey conversion's computed and empty values.
#include "room_texts.h"

namespace kestrova::cli {
namespace {

// The verb and possessive change with the count as well as the noun, so both whole phrases go to
// Lines: 1 gives "1 data line has its horizontal distance computed", 3 gives "3 data lines have
// their horizontal distance computed".
const FindingText kTexts[] = {
    {FindingKind::ComputedHorizontal,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "data line has its", "data lines have their") +
              " horizontal distance computed as SD sin V (no word 32)";
     }},
    {FindingKind::ComputedHeight,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "data line has its", "data lines have their") +
              " height difference computed as ih + SD cos V - th (no word 83 with a station height 86)";
     }},
    {FindingKind::NoHorizontal,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "data line has", "data lines have") +
              " no horizontal distance: no word 32 and no vertical angle";
     }},
    {FindingKind::NoHeight,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "data line has", "data lines have") +
              " no height difference: no word 83 with a station height 86, and no vertical angle, instrument "
              "height (88) or reflector height (87) to compute it";
     }},
};

}  // namespace

std::span<const FindingText> SurveyFindingTexts() { return kTexts; }

// Continues the sentence DescribeSummary has begun, hence the leading comma and no line end. Every
// count is written even when it is 0, so the wording keeps one shape from run to run; the measure
// and face texts follow directly, with no separator added here.
std::string SurveySummaryText(const RunSummary& summary) {
  const SurveyCounts& counts = summary.survey;
  return ", " + std::to_string(summary.droppedZeroDistance) + " with slope distance 0, " +
         std::to_string(counts.computedHorizontal) + " horizontal distances and " +
         std::to_string(counts.computedHeight) + " height differences computed, " +
         std::to_string(counts.noHorizontal) + " horizontal distances and " + std::to_string(counts.noHeight) +
         " height differences left empty" + MeasureSummaryText(summary.measures) + FacesSummaryText(summary.faces);
}

}  // namespace kestrova::cli
