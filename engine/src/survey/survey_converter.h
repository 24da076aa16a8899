// The survey conversion: for each measurement, the numbers a surveyor computes
// by hand, in one angle unit and one length unit (metres or feet, a foot being
// 0.3048 m), read from the words as instruments write them (GSI-8 and GSI-16,
// every unit of the GSI unit table, lone CR line ends).
//
// A data line: point id; Hz and V with 5 decimals; slope distance, horizontal
// distance and height difference with 4. The horizontal distance is word 32, or
// SD sin V (V the zenith angle) without it; the height difference is 83 - 86
// where the line has 83 and the station has 86, otherwise ih + SD cos V - th,
// with the instrument height ih (word 88 of the station line, or of a
// measurement line, carried on) and the reflector height th (the last word 87 of
// the file). No earth curvature or refraction correction is applied. Every
// printed digit is that of the exact value rounded half up (rounded_value.h). A
// value that cannot be known is an empty field. A point id holding a comma, a quote or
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

  // Writes the header, where asked for.
  void Begin(std::string& out);
  // Converts one line (a line reader's, without its line end).
  void Line(std::string_view line, std::string& out);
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
  // unit, a sign and digits only.
  bool ValueOf(int index, bool angle, GsiUnit& unit, std::int64_t& digits, bool& negative) const;
  // The word's value, when it has one.
  Length LengthOf(int index);
  bool AngleOf(int index, Fraction& angle) const;  // in the output unit
  // Counts the words of the line that the conversion reads and whose unit
  // character the GSI unit table does not name, wherever they stand.
  void CountUnknownUnits();
  // The length in the output unit (a foot is 0.3048 m exactly).
  Fraction InUnit(const Length& length) const;
  // Writes a computed value, or counts it as undecided and leaves it empty.
  void WriteComputed(char*& at, const Fraction& a, const Fraction& l, const Trig& t1, const Trig& t2);

  bool m_gon;            // angles in gon, else in degrees
  MeasureUnit m_length;  // Metre or Foot
  bool m_header;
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
