// The English texts of what any run finds of its file.
#include "room_texts.h"

namespace kestrova::cli {
namespace {

// Each entry pairs a finding kind with a captureless lambda, which DescribeFinding calls with the
// finding and the run's conversion once the kind has been looked up.
const FindingText kTexts[] = {
    {FindingKind::NoDataLine,
     [](const Finding& finding, Conversion conversion) -> std::string {
       return "no data line written from " + Lines(finding.count, "line", "lines") + ": the file holds no " +
              InfoOf(conversion).dataLineNeeds;
     }},
    {FindingKind::StoppedAtCtrlZ,
     [](const Finding& finding, Conversion) -> std::string {
       // The count here is bytes, not lines: a count of 1 gives "1 byte after it not converted".
       return "a Ctrl-Z byte ended the file: " + Lines(finding.count, "byte", "bytes") + " after it not converted";
     }},
    {FindingKind::CrOnlyLineEnds,
     [](const Finding&, Conversion) -> std::string {
       return "the file has CR-only line ends and was read as one line";
     }},
};

}  // namespace

std::span<const FindingText> RunFindingTexts() { return kTexts; }

}  // namespace kestrova::cli
