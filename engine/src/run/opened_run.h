// The steps of a run: opening its files in the one order every run uses, then
// converting on the open files.
#pragma once

#include <filesystem>
#include <system_error>

#include "kestrova/kestrova.h"
#include "opened_file.h"
#include "output_file.h"

namespace kestrova {

// The files of a run. A caller may put an open standard stream into the input or
// the output before OpenRunFiles; the rest is opened from its path. The plan's SVG
// file is opened only when asked for.
struct RunFiles {
  OpenedFile input;
  OutputFile output;
  OutputFile plan;
  bool planLines = false;  // the lines from each station to its points
};

// Opens what is not open yet: the GSI file, then the data file, which must not be
// the GSI file, then the plan at `planPath` when given, which must be neither.
// ConvertDone when all are open, otherwise which one failed, with the reason in
// `error`, and in `at` the file it is about when that is another one (a file in
// the way of a lock). Everything is refused before a line is converted.
ConvertResult OpenRunFiles(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                           RunFiles& files, std::error_code& error, std::filesystem::path* at = nullptr,
                           const std::filesystem::path* planPath = nullptr);

// Converts every line of the input into the output, writes the plan of what was
// converted (from `options.plan`) when its file is open, and commits: the
// finished conversion takes the data file's place, then the plan its own. When
// reading or writing fails, a line is too long or the GSI file changed during the
// run, both are abandoned (the files stay as they were) and FileError thrown; a
// failed commit throws FileError too (FileSide::PlanAfterData for the plan's).
void ConvertOpened(RunFiles& files, const ConvertOptions& options = {});

}  // namespace kestrova
