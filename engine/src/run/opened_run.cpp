/*
 * Carries a run from its paths to the committed output. OpenRunFiles opens the input first,
 * because the output is checked against it; ConvertOpened then sends the lines through the chosen
 * conversion and commits. Until the commit, any exception leads to the output being abandoned.
 */
#include "opened_run.h"

#include "data_writer.h"
#include "file_system.h"
#include "kestrova/file_error.h"
#include "kestrova/kestrova.h"
#include "line_reader.h"
#include "run_lines.h"

namespace kestrova {

ConvertResult OpenRunFiles(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                           RunFiles& files, std::error_code& error, std::filesystem::path* at) {
  error.clear();
  // A descriptor of 0 or more means the caller has put an open stream here, and the path is not
  // opened.
  if (files.input.Fd() < 0 && (error = OpenInput(inputPath, files.input))) return ConvertInputNotOpened;
  if (files.output.Fd() < 0) {
    if ((error = OutputFile::Open(outputPath, files.input, files.output, at))) return ConvertOutputNotOpened;
  } else if (IsSameRegularFile(files.input.Fd(), files.output.Fd())) {
    error = OpenRefusal::SameAsInput;  // a stream appended to the GSI file itself
    return ConvertOutputNotOpened;
  }
  return ConvertDone;
}

namespace {

// Reads every line, converts it and writes the data lines to the output.
void WriteDataLines(RunFiles& files, const ConvertOptions& options) {
  const ConversionInfo& info = InfoOf(options.conversion);
  LineReader reader(files.input, info.lineEnds);
  DataWriter writer(files.output);
  RunLines lines{reader, writer};
  if (options.summary) options.summary->conversion = options.conversion;
  // The row's function reads to the end of the input, so the reader's Ctrl-Z results are final
  // only after it.
  info.run(lines, info, options);
  if (RunSummary* const summary = options.summary) {
    summary->stoppedAtCtrlZ = reader.StoppedAtCtrlZ();
    summary->bytesAfterCtrlZ = reader.BytesAfterCtrlZ();
  }
  // Comes after the last read, so that it covers the whole time of reading.
  files.input.CheckUnchanged();
  // Written here and not left to the writer's destructor, which would hide a failure and let an
  // incomplete output be committed.
  writer.WriteRest();
}

// The finished conversion takes the data file's place.
void Commit(OutputFile& output) {
  bool replaced = false;
  if (const std::error_code error = output.Commit(replaced)) {
    const FileError failure(FileSide::Output, error, output.Path());
    // While `replaced` is false the plain error is thrown; otherwise the same cause goes out with
    // a longer reason.
    if (!replaced) throw failure;
    throw FileError(FileSide::Output, failure.Cause(), output.Path(),
                    failure.Reason() + " (the data file was being written over and is left incomplete)");
  }
}

}  // namespace

void ConvertOpened(RunFiles& files, const ConvertOptions& options) {
  try {
    WriteDataLines(files, options);
  } catch (...) {
    // The writer is destroyed by now, so its last write went to an output that was still open.
    files.output.Abandon();  // the data file stays as it was
    throw;
  }
  Commit(files.output);
}

}  // namespace kestrova
