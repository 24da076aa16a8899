// The dialog's words for what a run found (Chinese, like every dialog text).
#pragma once

#include <QString>
#include <vector>

#include "kestrova/run_summary.h"

// The warning that lists the findings of a run of `conversion` for the data file
// at `dataPath`, what may be wrong first and what the run did after it; with
// `ask`, it ends in the question whether to convert again another way.
QString FindingsWarning(const std::vector<kestrova::Finding>& findings, kestrova::Conversion conversion,
                        const QString& dataPath, bool ask);

// The message of a run whose findings are all information (kestrova::IsInformation):
// the data file is written, and what the run did.
QString FindingsInformation(const std::vector<kestrova::Finding>& findings, kestrova::Conversion conversion,
                            const QString& dataPath);
bool OnlyInformation(const std::vector<kestrova::Finding>& findings);

// Whether the findings say the classic conversion's numbers are wrong for the
// file (units, GSI-8 blocks, no word 83, CR-only line ends), so that another way
// of converting is offered.
bool ClassicNumbersAreWrong(const std::vector<kestrova::Finding>& findings);

bool HasFinding(const std::vector<kestrova::Finding>& findings, kestrova::FindingKind kind);
