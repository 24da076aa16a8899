// Kestrova conversion engine: GSI-16 survey blocks in, comma-separated data lines out.
//
// Lines are byte strings: every byte 0-255 is one character and passes through
// unchanged. Nothing here depends on a user interface or on the locale. The word
// reader and CRecordConverter throw nothing but std::bad_alloc; ConvertFile throws
// FileError (kestrova/file_error.h) when a file fails after it was opened.
// kestrova/run_summary.h has the summary and findings of a run, and
// kestrova/conversion_run.h the run on standard streams for command-line tools.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "kestrova/convert_options.h"
#include "kestrova/file_error.h"
#include "kestrova/run_summary.h"
#include "kestrova/word_text.h"

namespace kestrova {

struct LineState;  // what a converter carries from line to line (record_converter.cpp)

// Turns the lines of one GSI file, in order, into data lines. One object per run:
// it carries the station height and the layouts of the last lines (where their
// keys stood) from line to line. ConvertFile drives one; reference_converter.h has
// the plain form of the same conversion, which the tests and the fuzzer hold it to.
class CRecordConverter {
public:
  // A measurement is written only when its slope distance exceeds this.
  static constexpr double kMinSlopeDistance = 1e-6;

  // Every value divided by kWordScale, nothing counted.
  CRecordConverter();
  // The scaling of `options`, and what the lines hold counted in its summary, if any.
  explicit CRecordConverter(const ConvertOptions& options);
  ~CRecordConverter();
  CRecordConverter(CRecordConverter&&) noexcept;
  CRecordConverter& operator=(CRecordConverter&&) noexcept;

  // Returns the data line (ending in CR LF) for a measurement line, nothing otherwise.
  // A station line (word 84) sets the station height from word 86.
  std::optional<std::string> ProcessLine(std::string_view line);

  // ProcessLine's data line appended to `out` instead; returns whether there was one.
  bool AppendDataLine(std::string_view line, std::string& out);

  // The height data lines subtract: 0 until a station line sets it; a caller may
  // set it too.
  double m_dStationHeight = 0.0;

private:
  std::unique_ptr<LineState> m_state;
  WordScaling m_scaling = WordScaling::Fixed;
  RunSummary* m_summary = nullptr;
};

enum ConvertResult {
  ConvertInputNotOpened,   // the GSI file could not be opened; nothing was touched
  ConvertOutputNotOpened,  // the data file could not be created; an existing one is unchanged
  ConvertDone,             // every line was read and every data line written
  ConvertPlanNotOpened,    // a plan's SVG file (ConvertRun) could not be created; nothing was touched
};

// Converts the GSI file at inputPath into the data file at outputPath. Both files
// are locked exclusively for the run. The data file is written beside its place
// and takes it only when the run succeeds: after a failure an existing data file
// keeps its content and a new one is not created. Failures to open are results;
// `openError`, when given, receives their cause. A read or write failure after
// opening, or a line too long for a GSI file, throws FileError.
ConvertResult ConvertFile(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                          std::error_code* openError = nullptr);

// The same run with a choice of scaling and a summary of what it found.
ConvertResult ConvertFile(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                          const ConvertOptions& options, std::error_code* openError = nullptr);

}  // namespace kestrova
