// The dialog's words for what a run found (Chinese, like every dialog text).
#pragma once

#include <QString>
#include <vector>

#include "kestrova/run_summary.h"

// The warning that lists the findings for the data file at `dataPath`; with
// `askForFileUnits`, it ends in the question whether to convert again in the
// file's own units.
QString FindingsWarning(const std::vector<kestrova::Finding>& findings, const QString& dataPath, bool askForFileUnits);
