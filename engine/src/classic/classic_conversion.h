// The classic conversion as a run sees it: CRecordConverter line by line.
#pragma once

#include <string>
#include <string_view>

#include "kestrova/kestrova.h"

namespace kestrova {

class ClassicConversion {
public:
  ClassicConversion(const ConversionInfo&, const ConvertOptions& options) : m_converter(options) {}

  void Begin(std::string&) {}
  void Line(std::string_view line, std::string& out) { m_converter.AppendDataLine(line, out); }
  void End(std::string&) {}

private:
  CRecordConverter m_converter;
};

// What the classic conversion found (ConversionInfo::findings).
void AddClassicFindings(const RunSummary& summary, WordScaling scaling, std::vector<Finding>& findings);

}  // namespace kestrova
