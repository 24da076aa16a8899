#include "data_writer.h"
#include "kestrova/kestrova.h"
#include "kestrova/opened_file.h"
#include "line_reader.h"

namespace kestrova {

void ConvertOpened(const OpenedFile& input, OutputFile& output) {
  LineReader reader(input);
  DataWriter writer(output);
  CRecordConverter converter;
  std::string_view line;
  while (reader.Next(line)) {
    if (converter.AppendDataLine(line, writer.Buffer())) writer.FlushIfFull();
  }
  writer.Close();
}

ConvertResult ConvertFile(const std::filesystem::path& inputPath,
                          const std::filesystem::path& outputPath, std::error_code* openError) {
  std::error_code ignored;
  std::error_code& error = openError ? *openError : ignored;
  OpenedFile input;
  if ((error = OpenInput(inputPath, input))) return ConvertInputNotOpened;
  OutputFile output;
  if ((error = OpenOutput(outputPath, input, output))) return ConvertOutputNotOpened;
  ConvertOpened(input, output);
  return ConvertDone;
}

}  // namespace kestrova
