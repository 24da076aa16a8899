// One conversion run on open files: what ConvertFile does, for callers that also
// convert standard streams (the command-line converter).
#pragma once

#include <filesystem>
#include <system_error>

#include "kestrova/kestrova.h"
#include "kestrova/opened_file.h"
#include "kestrova/run_summary.h"

namespace kestrova {

// The two files of a run. A caller may put an open standard stream into either
// before OpenRunFiles; the other is opened from its path.
struct RunFiles {
  OpenedFile input;
  OutputFile output;
};

// Opens what is not open yet in the one order every run uses: the GSI file, then
// the data file, which must not be the GSI file. ConvertDone when both are open,
// otherwise which one failed, with the reason in `error`.
ConvertResult OpenRunFiles(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                           RunFiles& files, std::error_code& error);

// Converts every line of the input into the output, then finishes the output.
// Throws FileError when reading or writing fails or a line is too long.
void ConvertOpened(RunFiles& files, const ConvertOptions& options = {});

// Opens each of the three standard streams that is closed on the null device, so
// that no file of a run can take its number and receive messages. Call it first;
// returns which were closed (kStandardInput | kStandardOutput | kStandardError).
enum : unsigned { kStandardInput = 1, kStandardOutput = 2, kStandardError = 4 };
unsigned ReserveStandardStreams() noexcept;

// Removes the temporary data files of unfinished runs when the process is ended by
// any signal it can catch (on Windows: Ctrl-C or closing the console), then lets
// the signal end it as it would have. A closed pipe (SIGPIPE) and the file-size
// limit (SIGXFSZ) are ignored instead, so that the write fails and is reported.
void RemoveTemporaryFilesOnSignals();

}  // namespace kestrova
