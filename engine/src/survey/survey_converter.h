// The survey conversion: for each measurement, the numbers a surveyor computes
// by hand, in one angle unit and one length unit (metres or feet, a foot being
// 0.3048 m), read from the words as instruments write them (GSI-8 and GSI-16,
// every unit of the GSI unit table, lone CR line ends).
//
// A data line: point id; Hz and V with 5 decimals; slope distance, horizontal
// distance and height difference with 4. Hz and V are written as recorded. The
// horizontal distance is word 32, or SD |sin V| (V the zenith angle, in either
// face: faces.h) without it; the height difference is 83 - 86 where the line has
// 83 and the station has 86, otherwise ih + SD cos V - th, with the instrument
// height ih and the reflector height th of the station tracker
// (station_tracker.h). No earth curvature or refraction correction is applied.
// Every printed digit is that of the exact value rounded half up
// (rounded_value.h). A value that cannot be known is an empty field. A point id
// holding a comma, a quote or a line end is quoted as RFC 4180 says. Under
// Faces::Mean a target's sights of one set-up in both faces are one data line,
// their mean in face I (set_up_sights.h).
#pragma once

#include <string>
#include <string_view>

#include "kestrova/convert_options.h"
#include "kestrova/run_summary.h"
#include "measure_words.h"
#include "set_up_sights.h"
#include "station_tracker.h"

namespace kestrova {

class SurveyConverter {
public:
  // The angle unit of `conversion`; `options.summary` (when given) counts what
  // the run computed or left empty.
  SurveyConverter(const ConversionInfo& conversion, const ConvertOptions& options);

  // Writes the header, where asked for.
  void Begin(std::string& out);
  // Converts one line (a line reader's, without its line end).
  void Line(std::string_view line, std::string& out);
  void End(std::string& out);

private:
  // Writes a computed value, or counts it as undecided and leaves it empty.
  void WriteComputed(char*& at, const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2);
  void WriteSight(const Sight& sight, std::string& out);
  // Ends the current set-up: its errors, and under Faces::Mean its sights.
  void EndSetUp(std::string& out);
  int Circle() const { return m_words.Gon() ? 400 : 360; }

  bool m_header;
  RunSummary* m_summary;
  MeasureWords m_words;  // of the current line
  StationTracker m_station;
  SetUpSights m_sights;
};

// What the survey conversion found (ConversionInfo::findings).
void AddSurveyFindings(const RunSummary& summary, WordScaling scaling, std::vector<Finding>& findings);

}  // namespace kestrova
