/*
 * Reports which survey values were computed and which were left empty, from the counts WriteSight
 * keeps.
 */
#include "survey_converter.h"

namespace kestrova {

// The scaling stays unnamed because no survey finding depends on it.
void AddSurveyFindings(const RunSummary& summary, WordScaling, std::vector<Finding>& findings) {
  const SurveyCounts& counts = summary.survey;
  AppendCounts({{FindingKind::ComputedHorizontal, counts.computedHorizontal},
                {FindingKind::ComputedHeight, counts.computedHeight},
                {FindingKind::NoHorizontal, counts.noHorizontal},
                {FindingKind::NoHeight, counts.noHeight}},
               findings);
}

}  // namespace kestrova
