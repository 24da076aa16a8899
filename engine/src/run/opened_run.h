// The steps of a run: opening its files in the one order every run uses, then
// converting on the open files.
#pragma once

#include <filesystem>
#include <system_error>

#include "kestrova/kestrova.h"
#include "opened_file.h"
#include "output_file.h"

namespace kestrova {

// The two files of a run. A caller may put an open standard stream into either
// before OpenRunFiles; the other is opened from its path.
struct RunFiles {
  OpenedFile input;
  OutputFile output;
};

// Opens what is not open yet: the GSI file, then the data file, which must not be
// the GSI file. ConvertDone when both are open, otherwise which one failed, with
// the reason in `error`, and in `at` the file it is about when that is another
// one (a file in the way of the data file's lock).
ConvertResult OpenRunFiles(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                           RunFiles& files, std::error_code& error, std::filesystem::path* at = nullptr);

// Converts every line of the input into the output and commits the output: the
// finished conversion takes the data file's place. When reading or writing fails,
// a line is too long or the GSI file changed during the run, the output is
// abandoned (the data file stays as it was) and FileError thrown; a failed commit
// throws FileError too.
void ConvertOpened(RunFiles& files, const ConvertOptions& options = {});

}  // namespace kestrova
