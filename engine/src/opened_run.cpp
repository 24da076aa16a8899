#include "opened_run.h"

#include "data_writer.h"
#include "file_system.h"
#include "kestrova/file_error.h"
#include "kestrova/kestrova.h"
#include "line_reader.h"
#include "survey_converter.h"

namespace kestrova {

ConvertResult OpenRunFiles(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                           RunFiles& files, std::error_code& error, std::filesystem::path* at) {
  error.clear();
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

// The classic conversion, line by line.
void ConvertClassic(LineReader& reader, DataWriter& writer, const ConvertOptions& options) {
  CRecordConverter converter(options);
  RunSummary* const summary = options.summary;
  std::string_view line;
  while (reader.Next(line)) {
    if (summary) {
      ++summary->linesRead;
      // Only the one line of a file without LF can be read before any LF.
      if (!reader.SawLineFeed() && line.find('\r') != std::string_view::npos) summary->crWithoutLf = true;
    }
    if (converter.AppendDataLine(line, writer.Buffer())) writer.FlushIfFull();
  }
}

// The survey conversion: the simple path, line by line.
void ConvertSurvey(LineReader& reader, DataWriter& writer, const ConvertOptions& options) {
  SurveyConverter converter(options.conversion, options.header, options.summary);
  std::string_view line;
  while (reader.Next(line)) {
    if (options.summary) ++options.summary->linesRead;
    converter.ConvertText(line, writer.Buffer());
    writer.FlushIfFull();
  }
  converter.Finish(writer.Buffer());
}

// Reads every line, converts it and writes the data lines to the output.
void WriteDataLines(RunFiles& files, const ConvertOptions& options) {
  LineReader reader(files.input);
  DataWriter writer(files.output);
  if (options.conversion == Conversion::Classic) {
    ConvertClassic(reader, writer, options);
  } else {
    ConvertSurvey(reader, writer, options);
  }
  if (RunSummary* const summary = options.summary) {
    summary->stoppedAtCtrlZ = reader.StoppedAtCtrlZ();
    summary->bytesAfterCtrlZ = reader.BytesAfterCtrlZ();
  }
  files.input.CheckUnchanged();
  writer.WriteRest();
}

// The finished conversion takes the data file's place.
void Commit(OutputFile& output) {
  bool replaced = false;
  if (const std::error_code error = output.Commit(replaced)) {
    const FileError failure(FileSide::Output, error, output.Path());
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
    files.output.Abandon();  // the data file stays as it was
    throw;
  }
  Commit(files.output);
}

}  // namespace kestrova
