/*
 * Runs a whole conversion: opens both files, passes each line through ConvertLine into the
 * writer's buffer, and closes the output. Failures to open come back as a result code, while
 * failures to write leave as a FileError exception.
 */
#include "convert_line.h"
#include "data_writer.h"
#include "kestrova/kestrova.h"
#include "kestrova/opened_file.h"
#include "line_reader.h"

namespace kestrova {

void ConvertOpened(const OpenedFile& input, OutputFile& output, const ConvertOptions& options) {
  LineReader reader(input);
  DataWriter writer(output);
  double stationHeight = 0.0;
  RunSummary* const summary = options.summary;
  std::string_view line;
  while (reader.Next(line)) {
    if (summary) {
      ++summary->linesRead;
      // Only the one line of a file without LF can be read before any LF.
      if (!reader.SawLineFeed() && line.find('\r') != std::string_view::npos) summary->crWithoutLf = true;
    }
    // Only a line that appended something can have filled the buffer, so the size is checked just
    // then.
    if (ConvertLine(line, stationHeight, options, writer.Buffer())) writer.FlushIfFull();
  }
  if (summary) {
    summary->stoppedAtCtrlZ = reader.StoppedAtCtrlZ();
    summary->bytesAfterCtrlZ = reader.BytesAfterCtrlZ();
  }
  // Closed here rather than left to the destructor, which would swallow a failed last write.
  writer.Close();
}

ConvertResult ConvertFile(const std::filesystem::path& inputPath,
                          const std::filesystem::path& outputPath, std::error_code* openError) {
  return ConvertFile(inputPath, outputPath, ConvertOptions{}, openError);
}

ConvertResult ConvertFile(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                          const ConvertOptions& options, std::error_code* openError) {
  std::error_code ignored;
  std::error_code& error = openError ? *openError : ignored;
  OpenedFile input;
  // The assignment also clears the caller's error on success. The input goes first: if it cannot
  // be opened, the output is not touched.
  if ((error = OpenInput(inputPath, input))) return ConvertInputNotOpened;
  OutputFile output;
  if ((error = OpenOutput(outputPath, input, output))) return ConvertOutputNotOpened;
  ConvertOpened(input, output, options);
  return ConvertDone;
}

}  // namespace kestrova
