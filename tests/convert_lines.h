// A conversion run on a text held in memory: its lines read as the run reads
// them (plain_lines.h), through the conversion of `options`, and what it wrote.
#pragma once

#include <string>
#include <string_view>

#include "kestrova/conversions.h"
#include "kestrova/convert_options.h"
#include "kestrova/run_summary.h"
#include "plain_lines.h"

namespace kestrova::test {

template <LineConversion Converter>
std::string ConvertLines(std::string_view text, const ConvertOptions& options) {
  if (options.summary) options.summary->conversion = options.conversion;  // as the run sets it
  const ConversionInfo& info = InfoOf(options.conversion);
  Converter converter(info, options);
  std::string out;
  converter.Begin(out);
  for (const std::string& line : PlainLines(text, info.lineEnds)) converter.Line(line, out);
  converter.End(out);
  return out;
}

}  // namespace kestrova::test
