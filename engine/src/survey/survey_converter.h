// The survey conversion: for each measurement, the numbers a surveyor computes
// by hand, in one angle unit and in the slope distance's length unit, read from
// the words as instruments write them (GSI-8 and GSI-16, every unit of the GSI
// unit table, lone CR line ends).
//
// A data line: point id; Hz and V with 5 decimals; slope distance, horizontal
// distance and height difference with 4. The horizontal distance is word 32, or
// SD sin V (V the zenith angle) without it; the height difference is 83 - 86
// where the line has 83 and the station has 86, otherwise ih + SD cos V - th,
// with the instrument height ih (word 88 of the station line, or of a
// measurement line, carried on) and the reflector height th (the last word 87 of
// the file). No earth curvature or refraction correction is applied. A value
// that cannot be known is an empty field. A point id holding a comma, a quote or
// a line end is quoted as RFC 4180 says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exact_number.h"
#include "gsi_words.h"
#include "kestrova/convert_options.h"
#include "kestrova/gsi_units.h"
#include "kestrova/run_summary.h"

namespace kestrova {

class SurveyConverter {
public:
  // The angle unit of `conversion`; `options.summary` (when given) counts what
  // the run computed or left empty.
  SurveyConverter(const ConversionInfo& conversion, const ConvertOptions& options);

  void Begin(std::string&) {}
  // Converts one line (a line reader's, without its line end).
  void Line(std::string_view line, std::string& out);
  // Writes the header when no data line did.
  void End(std::string& out);

private:
  // A length in its own unit: digits over 10^decimals, or none.
  struct Length {
    bool known = false;
    std::int64_t digits = 0;
    int decimals = 0;
    MeasureUnit unit = MeasureUnit::Metre;
  };

  // Converts the line whose words were read last.
  void ConvertLine(std::string& out);
  bool Has(int index) const { return m_words.Has(index); }
  // The unit, digits and sign of word `index`, when it has a value: a known
  // unit, a sign and digits only (an unknown unit is noted for the findings).
  bool ValueOf(int index, bool angle, GsiUnit& unit, std::int64_t& digits, bool& negative);
  // The word's value, when it has one.
  Length LengthOf(int index);
  bool AngleOf(int index, Fraction& angle);  // in the output unit
  void NoteUnknownUnit(const GsiWord& word);
  // The length in the unit `target` (a foot is 0.3048 m exactly).
  static Fraction InUnit(const Length& length, MeasureUnit target);
  void AppendHeader(std::string& out, MeasureUnit lengths);

  bool m_gon;  // angles in gon, else in degrees
  bool m_headerPending;
  RunSummary* m_summary;
  GsiWords m_words;  // of the current line
  // What the station line and the measurements so far set.
  Length m_stationHeight;     // word 86 of the current station
  Length m_instrumentHeight;  // word 88
  Length m_reflectorHeight;   // word 87
  bool m_sawMetres = false;
  bool m_sawFeet = false;
};

}  // namespace kestrova
