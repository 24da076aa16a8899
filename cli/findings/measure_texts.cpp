// The English texts of the measuring conversions' shared findings: units, rounding ties, set-ups by code blocks and the
// two faces.
#include "room_texts.h"

namespace kestrova::cli {
namespace {

// These entries serve more than one conversion, so their words name no layout, and none of them
// reads the conversion it is handed.
const FindingText kTexts[] = {
    {FindingKind::UndecidedValues,
     [](const Finding& finding, Conversion) -> std::string {
       // The value is withheld rather than guessed. The points conversion's TiesRoundedUp finding
       // tells of the other choice, where a coordinate near a tie is still written.
       return Lines(finding.count, "computed value lies", "computed values lie") +
              " too near a rounding tie to tell its side and is left empty";
     }},
    {FindingKind::UnknownUnit,
     [](const Finding& finding, Conversion) -> std::string {
       // finding.wordIndex is printed as it stands. The classic conversion's WordUnit text instead
       // takes finding.word, a position in a table, and looks the number up; the two fields cannot
       // be exchanged.
       return Lines(finding.count, "word has", "words have") +
              " a unit character the GSI format does not name (first: word " + std::to_string(finding.wordIndex) +
              " in unit " + UnitText(finding.unit) + "): their values are left empty";
     }},
    {FindingKind::MetresAndFeet,
     [](const Finding&, Conversion) -> std::string {
       return "the file holds lengths in metres and in feet: all are written in one unit (--length)";
     }},
    {FindingKind::StationSetUps,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "station was", "stations were") +
              " set up by a code block 41 (instrument height 43, reflector height 44), without coordinates";
     }},
    {FindingKind::SetUpFaceErrors,
     [](const Finding& finding, Conversion) -> std::string {
       const SetUpFaces& setUp = finding.faces;
       // An empty station name stands for sights taken before any station, and the brackets keep
       // it from being read as a name. The angles and distances arrive as finished strings, so
       // units and rounding are settled before this point; needsAdjusting only decides whether the
       // closing advice is added.
       return "set-up " + (setUp.station.empty() ? std::string("(before the first station)") : setUp.station) + ": " +
              Lines(setUp.targets, "target", "targets") + " in both faces, collimation error c " + setUp.collimation +
              " (largest " + setUp.largestCollimation + "), index error i " + setUp.index + " (largest " +
              setUp.largestIndex + "), faces' slope distances up to " + setUp.largestDistance + " apart" +
              (setUp.needsAdjusting ? "; the instrument probably needs adjusting" : "");
     }},
    {FindingKind::MoreFaceSetUps,
     [](const Finding& finding, Conversion) -> std::string {
       // Counts the set-ups left out of the listing, so it adds to the ones told singly and does
       // not repeat them.
       return "and " + Lines(finding.count, "more set-up", "more set-ups") +
              " with targets in both faces not told here";
     }},
    {FindingKind::InstrumentToAdjust,
     [](const Finding& finding, Conversion) -> std::string {
       // The escape is the double prime, the sign for seconds of arc, written this way so that the
       // source line stays plain ASCII. The limit of 60 is fixed text and has to follow the check
       // that raises the finding.
       return Lines(finding.count, "set-up has", "set-ups have") +
              " a mean collimation or index error beyond 60\u2033: the instrument probably needs adjusting";
     }},
    {FindingKind::FacesReduced,
     [](const Finding& finding, Conversion) -> std::string {
       // Two different counts: `count` is of targets, `sights` of the measurements that went into
       // them. Three targets seen once in each face read "3 targets were written as the mean of 6
       // sights in both faces".
       return Lines(finding.count, "target was", "targets were") + " written as the mean of " +
              Lines(finding.sights, "sight", "sights") + " in both faces";
     }},
    {FindingKind::OneFaceTargets,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "target was", "targets were") + " seen in one face only and written as measured";
     }},
    {FindingKind::FacesDisagree,
     [](const Finding& finding, Conversion) -> std::string {
       // The whole phrase goes through Lines because number changes more than the noun: the
       // apostrophe moves from "target's" to "targets'" as well.
       return Lines(finding.count, "target's sights disagree", "targets' sights disagree") +
              " beyond the tolerance (--faces-tolerance) and are written one by one (first, " + finding.text + ")";
     }},
    {FindingKind::SetUpsSplit,
     [](const Finding& finding, Conversion) -> std::string {
       // The limit is taken from the constant, so the message stays right when the number of
       // sights held is changed.
       return Lines(finding.count, "set-up has", "set-ups have") + " more than " +
              std::to_string(FacesCounts::kSightsHeld) + " sights and was reduced in parts";
     }},
};

}  // namespace

std::span<const FindingText> MeasureFindingTexts() { return kTexts; }

// Takes the shared counts alone, not a RunSummary, so that any family's summary can append it. The
// leading comma continues the list already begun; PointsSummaryText relies on that.
std::string MeasureSummaryText(const MeasureCounts& counts) {
  return ", " + Lines(counts.setUps, "set-up", "set-ups") + " from code blocks 41, " +
         std::to_string(counts.undecidedValues) + " values too near a rounding tie, " +
         Lines(counts.unknownUnitWords, "word", "words") + " in unknown units";
}

// Opens with a semicolon because it starts a new group in the summary line. The last two numbers
// carry no noun and lean on the targets named before them: "5 targets reduced to the mean of 10
// sights, 1 in one face only, 0 beyond the tolerance".
std::string FacesSummaryText(const FacesCounts& counts) {
  return "; " + Lines(counts.faceTwoSights, "sight", "sights") + " in face II, " +
         Lines(counts.reducedTargets, "target", "targets") + " reduced to the mean of " +
         Lines(counts.reducedSights, "sight", "sights") + ", " + std::to_string(counts.oneFaceTargets) +
         " in one face only, " + std::to_string(counts.disagreeing) + " beyond the tolerance";
}

}  // namespace kestrova::cli
