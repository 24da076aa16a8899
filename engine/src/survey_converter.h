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
// that cannot be known is an empty field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gsi_units.h"
#include "kestrova/convert_options.h"
#include "kestrova/run_summary.h"
#include "survey_number.h"

namespace kestrova {

class SurveyConverter {
public:
  // `summary` (when given) counts what the run computed or left empty.
  SurveyConverter(Conversion conversion, bool header, RunSummary* summary);

  // Converts one line as a line reader gives it (ended at LF): its parts
  // between lone CRs are lines of their own, and empty ones are skipped.
  void ConvertText(std::string_view text, std::string& out);
  // Writes the header when no data line did.
  void Finish(std::string& out);

private:
  // A word of the line: its data text after the sign, its sign and unit.
  struct Word {
    std::string_view data;
    char sign = 0;
    unsigned char unit = 0;
    std::uint64_t line = 0;  // the line it was read from: present when it is the current one
  };
  // A length in its own unit: digits over 10^decimals, or none.
  struct Length {
    bool known = false;
    std::int64_t digits = 0;
    int decimals = 0;
    MeasureUnit unit = MeasureUnit::Metre;
  };

  // Reads the words of the line that starts at `at` in `text`; where it ends (at
  // a CR, or the text's end).
  std::size_t ReadWords(std::string_view text, std::size_t at);
  // Converts the line whose words were read last.
  void ConvertLine(std::string& out);
  bool Has(int index) const { return m_words[index].line == m_line; }
  // The unit and digits of word `index`, when it has a value: a known unit, a
  // sign and digits only (an unknown unit is noted for the findings).
  bool ValueOf(int index, bool angle, GsiUnit& unit, std::int64_t& digits);
  // The word's value, when it has one.
  Length LengthOf(int index);
  bool AngleOf(int index, Fraction& angle);  // in the output unit
  void NoteUnknownUnit(int index);
  // The length in the unit `target` (a foot is 0.3048 m exactly).
  static Fraction InUnit(const Length& length, MeasureUnit target);
  void AppendHeader(std::string& out, MeasureUnit lengths);

  Conversion m_conversion;
  bool m_headerPending;
  RunSummary* m_summary;
  std::array<Word, 100> m_words{};
  std::uint64_t m_line = 0;  // lines read so far
  int m_wordCount = 0;       // words of the current line
  // What the station line and the measurements so far set.
  Length m_stationHeight;     // word 86 of the current station
  Length m_instrumentHeight;  // word 88
  Length m_reflectorHeight;   // word 87
  bool m_sawMetres = false;
  bool m_sawFeet = false;
};

}  // namespace kestrova
