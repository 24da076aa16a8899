// The levelling conversion: the height differences and heights of a digital
// level's lines, reduced from its readings as a field book does.
//
// A line starts at a code block 41 whose data (after leading zeros) begins with
// "?"; its last digit is the method: 1 BF, 2 BFFB, 3 aBF, 4 aBFFB (the "a" forms
// alternate the order; the words say which reading is which). Before the line's
// first reading a point with word 83 gives the start height. Readings: 331 back
// sight 1, 332 fore sight 1, 335 back sight 2, 336 fore sight 2, 333 intermediate
// sight, each with its staff distance (32). A set-up ends where a reading comes
// that it holds already (the next set-up's), at a result line (571-574), at the
// next line or at the end. dh = B1 - F1, or ((B1 - F1) + (B2 - F2)) / 2 for BFFB;
// an intermediate sight's dh is the mean back reading minus the sight. Result
// lines hold the instrument's own height (83): compared with the computed one.
//
// A row per intermediate sight and per set-up, written when the set-up ends:
// from,to,back distance,fore distance,dh,height; distances with 3 decimals, dh
// and height with 5, rounded half up from the exact values; the height empty
// while no start height is known.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_number.h"
#include "kestrova/convert_options.h"
#include "kestrova/run_summary.h"
#include "measure_words.h"

namespace kestrova {

class LevellingConverter {
public:
  LevellingConverter(const ConversionInfo& conversion, const ConvertOptions& options);

  void Begin(std::string& out);
  void Line(std::string_view line, std::string& out);
  void End(std::string& out);

private:
  struct Reading {
    std::string point;
    Fraction value;
    std::optional<Fraction> distance;
  };
  // The readings of one set-up, by word.
  struct SetUp {
    std::optional<Reading> back1, fore1, back2, fore2;
    std::vector<Reading> intermediates;
    bool Empty() const { return !back1 && !fore1 && !back2 && !fore2 && intermediates.empty(); }
  };

  std::optional<Reading>* SlotOf(int index);
  void AddReading(int index, std::string& out);
  // Writes the set-up's rows and carries its fore point's height on.
  void EndSetUp(std::string& out);
  void EndLine();
  void WriteRow(std::string_view from, std::string_view to, const std::optional<Fraction>& backDistance,
                const std::optional<Fraction>& foreDistance, const Fraction& difference, std::string& out);

  bool m_header;
  RunSummary* m_summary;
  MeasureWords m_words;
  bool m_inLine = false;
  int m_method = 0;
  bool m_sawReading = false;         // in the current line
  std::optional<Fraction> m_height;  // of the current back point: the fore point written last
  Fraction m_length, m_balance;      // of the current line
  LevellingLine m_lineSummary;
  SetUp m_setUp;
};

// What the levelling conversion found (ConversionInfo::findings).
void AddLevellingFindings(const RunSummary& summary, WordScaling scaling, std::vector<Finding>& findings);

}  // namespace kestrova
