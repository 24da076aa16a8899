// The English texts of the classic conversion's: the words' units and GSI-8 blocks.
#include "room_texts.h"

namespace kestrova::cli {
namespace {

// Indexed by a position from 0 to kSummaryWords - 1, not by the GSI word number. kSummaryWordIndex
// is read with the same position and gives the number to print, so both lists must keep one order:
// position 4 is "point elevation" here and must be that word's number there.
constexpr const char* kWordMeaning[kSummaryWords] = {
    "horizontal angle",    "vertical angle",  "slope distance",
    "horizontal distance", "point elevation", "station elevation",
};

// Every listed kind returns inside the switch, which has no default, so a compiler that checks
// enum switches can point out a new kind. The last return serves values outside the list; the
// finding would then show empty brackets after the unit.
const char* UnitName(UnitKind kind) {
  switch (kind) {
    case UnitKind::Standard: return "";  // never a finding
    case UnitKind::Mil: return "mil";
    case UnitKind::MetresMillimetre: return "metres to 1 mm";
    case UnitKind::FeetThousandth: return "feet to 1/1000 ft";
    case UnitKind::MetresTenthMillimetre: return "metres to 1/10 mm";
    case UnitKind::FeetTenThousandth: return "feet to 1/10000 ft";
  }
  return "";
}

const FindingText kTexts[] = {
    {FindingKind::WordUnit,
     [](const Finding& finding, Conversion) -> std::string {
       // The unit's name depends on the word as well as on the character, so both go to
       // UnitKindOf. With a factor of 10, a length written as 1.234 stands for 12.34.
       return "word " + std::to_string(kSummaryWordIndex[finding.word]) + " (" + kWordMeaning[finding.word] +
              ") is in unit " + UnitText(finding.unit) + " (" + UnitName(UnitKindOf(finding.word, finding.unit)) +
              ") on " + Lines(finding.count, "line", "lines") + ": its values are written " +
              std::to_string(finding.factor) + " times too small; --units converts in the file's own units";
     }},
    {FindingKind::Gsi8Blocks,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "GSI-8 block", "GSI-8 blocks") +
              ": point ids are written as 0 and distances in 1/100 mm; --units reads them";
     }},
    {FindingKind::NoElevation,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "data line has", "data lines have") +
              " no word 83 (point elevation): column 6 is minus the station height";
     }},
    {FindingKind::CommaInPointId,
     [](const Finding& finding, Conversion) -> std::string {
       return Lines(finding.count, "data line has", "data lines have") +
              " a point id with a comma: such a line has more than six fields";
     }},
};

}  // namespace

std::span<const FindingText> ClassicFindingTexts() { return kTexts; }

std::string ClassicSummaryText(const RunSummary& summary) {
  const ClassicCounts& counts = summary.classic;
  std::string text = ", " + std::to_string(counts.dataLinesWithoutPointWord) + " without point word, " +
                     std::to_string(counts.dataLinesWithoutElevation) + " without word 83, " +
                     Lines(counts.gsi8Blocks, "GSI-8 block", "GSI-8 blocks");
  std::string units;
  for (int word = 0; word < kSummaryWords; ++word) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
    for (int unit = 0; unit < 256; ++unit) {
      if (const std::uint64_t count = counts.units[word][unit]) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on " " + std::string.
        units.append(units.empty() ? "; units: " : ", ").append(std::to_string(kSummaryWordIndex[word]));
        units.append(":").append(UnitText(static_cast<unsigned char>(unit))).append(" x");
        units.append(std::to_string(count));
      }
    }
  }
  return text + units;
}

}  // namespace kestrova::cli
