// The run loop: every line of a run through one conversion, instantiated for
// each conversion, so that no line pays for a virtual call.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data_writer.h"
#include "kestrova/conversions.h"
#include "kestrova/convert_options.h"
#include "kestrova/run_summary.h"
#include "line_reader.h"

namespace kestrova {

// The lines of an opened run and where its data goes.
struct RunLines {
  LineReader& reader;
  DataWriter& writer;
};

template <LineConversion Conversion>
void RunLinesThrough(RunLines& lines, const ConversionInfo& info, const ConvertOptions& options) {
  Conversion conversion(info, options);
  RunSummary* const summary = options.summary;
  std::string& out = lines.writer.Buffer();
  conversion.Begin(out);
  std::string_view line;
  while (lines.reader.Next(line)) {
    if (summary) {
      ++summary->linesRead;
      // Only the one line of a file without LF can be read before any LF.
      if (info.lineEnds == LineEnds::LineFeed && !lines.reader.SawLineFeed() &&
          line.find('\r') != std::string_view::npos) {
        summary->crWithoutLf = true;
      }
    }
    conversion.Line(line, out);
    lines.writer.FlushIfFull();
  }
  conversion.End(out);
  // A conversion that writes over its own output once it is all written (a
  // drawing's extents in its header).
  if constexpr (requires { conversion.Finish(std::declval<WriteOver>()); }) {
    lines.writer.WriteRest();
    conversion.Finish(
        [&](std::uint64_t offset, std::string_view bytes) { return lines.writer.WriteAt(offset, bytes); });
  }
}

}  // namespace kestrova
