// The dialog's texts of what a run found, each with the conversion that finds it
// (Chinese, like every dialog text; other languages are their translations).
#pragma once

#include <QString>
#include <span>
#include <vector>

#include "kestrova/finding_table.h"
#include "kestrova/run_summary.h"

// The text of one kind of finding; `conversion` is the run's.
struct FindingText {
  kestrova::FindingKind kind;
  QString (*text)(const kestrova::Finding& finding, kestrova::Conversion conversion);
};

std::span<const FindingText> RunFindingTexts();        // what any run finds of its file
std::span<const FindingText> ClassicFindingTexts();    // the classic conversion's
std::span<const FindingText> MeasureFindingTexts();    // the survey's and the points' shared
std::span<const FindingText> SurveyFindingTexts();     // the survey conversion's
std::span<const FindingText> PointsFindingTexts();     // the points conversion's
std::span<const FindingText> LevellingFindingTexts();  // the levelling conversion's

// All of them, the rooms' tables one after another, and each by its kind.
const kestrova::FindingTable<FindingText>& AllFindingTexts();
