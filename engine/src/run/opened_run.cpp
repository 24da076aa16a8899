#include "opened_run.h"

#include "data_writer.h"
#include "file_system.h"
#include "kestrova/file_error.h"
#include "kestrova/kestrova.h"
#include "kestrova/plan.h"
#include "line_reader.h"
#include "run_lines.h"

namespace kestrova {

ConvertResult OpenRunFiles(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                           RunFiles& files, std::error_code& error, std::filesystem::path* at,
                           const std::filesystem::path* planPath) {
  error.clear();
  if (files.input.Fd() < 0 && (error = OpenInput(inputPath, files.input))) return ConvertInputNotOpened;
  if (files.output.Fd() < 0) {
    if ((error = OutputFile::Open(outputPath, files.input, files.output, at))) return ConvertOutputNotOpened;
  } else if (IsSameRegularFile(files.input.Fd(), files.output.Fd())) {
    error = OpenRefusal::SameAsInput;  // a stream appended to the GSI file itself
    return ConvertOutputNotOpened;
  }
  if (planPath) {
    // Before the plan takes its name's lock, which the data file may hold already.
    if (files.output.IsNamedBy(*planPath)) {
      error = OpenRefusal::SameAsDataFile;
      return ConvertPlanNotOpened;
    }
    if ((error = OutputFile::Open(*planPath, files.input, files.plan, at))) return ConvertPlanNotOpened;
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

// The plan of the points converted, written as it is drawn.
void WritePlan(OutputFile& file, const Plan& plan, bool lines) {
  try {
    DataWriter writer(file);
    AppendPlanSvg(plan, lines, writer.Buffer(), [&writer] { writer.FlushIfFull(); });
    writer.WriteRest();
  } catch (const FileError& failure) {
    throw FileError(FileSide::Plan, failure.Cause(), failure.Path(), failure.Reason());
  }
}

// The finished file takes its place.
void Commit(OutputFile& output, FileSide side, const char* what) {
  bool replaced = false;
  if (const std::error_code error = output.Commit(replaced)) {
    const FileError failure(side, error, output.Path());
    if (!replaced) throw failure;
    throw FileError(side, failure.Cause(), output.Path(),
                    failure.Reason() + " (the " + what + " was being written over and is left incomplete)");
  }
}

}  // namespace

void ConvertOpened(RunFiles& files, const ConvertOptions& options) {
  try {
    WriteDataLines(files, options);
    // Complete before anything is replaced, so that a plan too large for memory or
    // disk leaves the data file as it was.
    if (files.plan.Fd() >= 0 && options.plan) WritePlan(files.plan, *options.plan, files.planLines);
  } catch (...) {
    files.output.Abandon();  // the files stay as they were
    files.plan.Abandon();
    throw;
  }
  try {
    Commit(files.output, FileSide::Output, "data file");
  } catch (...) {
    files.plan.Abandon();
    throw;
  }
  Commit(files.plan, FileSide::PlanAfterData, "plan");
}

}  // namespace kestrova
