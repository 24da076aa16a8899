// The English texts of what a run found, each with the conversion that finds it:
// a table of its findings' texts, and the words of its counts in the summary.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kestrova/finding_table.h"
#include "kestrova/run_summary.h"

namespace kestrova::cli {

// The text of one kind of finding; `conversion` is the run's.
struct FindingText {
  FindingKind kind;
  std::string (*text)(const Finding& finding, Conversion conversion);
};

std::span<const FindingText> RunFindingTexts();        // what any run finds of its file
std::span<const FindingText> ClassicFindingTexts();    // the classic conversion's
std::span<const FindingText> MeasureFindingTexts();    // the survey's and the points' shared
std::span<const FindingText> SurveyFindingTexts();     // the survey conversion's
std::span<const FindingText> PointsFindingTexts();     // the points conversion's
std::span<const FindingText> LevellingFindingTexts();  // the levelling conversion's

// All of them, the rooms' tables one after another, and each by its kind.
const FindingTable<FindingText>& AllFindingTexts();

// A family's counts in the summary line, after what every run counts.
std::string ClassicSummaryText(const RunSummary& summary);
std::string SurveySummaryText(const RunSummary& summary);
std::string PointsSummaryText(const RunSummary& summary);
std::string LevellingSummaryText(const RunSummary& summary);
// The counts the survey and the points conversions share.
std::string MeasureSummaryText(const MeasureCounts& counts);
std::string FacesSummaryText(const FacesCounts& counts);

// "1 line", "2 lines".
std::string Lines(std::uint64_t count, const char* one, const char* many);
// A unit character as it can be printed: itself, or "\x1F".
std::string UnitText(unsigned char unit);

}  // namespace kestrova::cli
