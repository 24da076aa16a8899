// The English texts of the levelling conversion's lines and set-ups.
#include "room_texts.h"

namespace kestrova::cli {
namespace {

// The lambdas capture nothing, which lets them convert to the plain function pointers that
// FindingText holds. Their second parameter has no name because these texts are the same whatever
// the conversion.
const FindingText kTexts[] = {
    {FindingKind::LevellingLineDone,
     [](const Finding& finding, Conversion) -> std::string {
       const LevellingLine& line = finding.line;
       // An empty height string means the height is not known, so the unit is added only to a
       // height that exists: "A1 (402.115 m)" or "A1 (height unknown)". Length and balance below
       // have no such case and are printed with their unit as they come.
       const auto point = [](const std::string& id, const std::string& height) {
         return id + " (" + (height.empty() ? "height unknown" : height + " m") + ")";
       };
       return std::string("levelling line (") + LevellingMethodName(line.method) +
              "): " + Lines(line.setUps, "set-up", "set-ups") + " from " + point(line.startPoint, line.startHeight) +
              " to " + point(line.endPoint, line.endHeight) + ", length " + line.length + " m, balance " +
              line.balance + " m";
     }},
    {FindingKind::MoreLevellingLines,
     [](const Finding& finding, Conversion) -> std::string {
       // The count is of the lines left out, not of all lines: with 3 left out the text reads "and
       // 3 more levelling lines not told here".
       return "and " + Lines(finding.count, "more levelling line", "more levelling lines") + " not told here";
     }},
    {FindingKind::HeightMismatch,
     [](const Finding& finding, Conversion) -> std::string {
       // The limit is part of the words and is not compared here, so a change to the check behind
       // this finding has to be repeated in this text. The count covers all such set-ups, while
       // finding.text describes the first alone.
       return Lines(finding.count, "set-up ends", "set-ups end") +
              " more than 0.00001 m off the height the instrument recorded (first, point: recorded / computed: " +
              finding.text + ")";
     }},
    {FindingKind::ReadingsOutside,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "reading", "readings") +
              " outside a set-up (before any levelling line, or without a back and a fore sight): not reduced";
     }},
    {FindingKind::NoStartHeight,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "levelling line has", "levelling lines have") +
              " no start height (83 before the first reading): heights left empty";
     }},
    {FindingKind::SetUpCutShort,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "BFFB set-up lacks", "BFFB set-ups lack") +
              " its second pair of readings: reduced from the first";
     }},
};

}  // namespace

std::span<const FindingText> LevellingFindingTexts() { return kTexts; }

// The number of lines is the size of the list itself, not a separate counter, so anything that
// shortened the list would also lower the number told here.
std::string LevellingSummaryText(const RunSummary& summary) {
  return ", " + Lines(summary.levelling.lines.size(), "levelling line", "levelling lines") + ", " +
         Lines(summary.levelling.readingsOutside, "reading", "readings") + " outside a set-up";
}

}  // namespace kestrova::cli
