// How a run turns words into values, and what it reports besides the data lines.
#pragma once

#include "kestrova/conversions.h"
#include "kestrova/gsi_units.h"

namespace kestrova {

struct RunSummary;

// Every numeric GSI word is read as an integer in 1/100000 of its unit.
inline constexpr double kWordScale = 100000.0;

// How a word's number becomes a value.
enum class WordScaling {
  Fixed,      // divided by kWordScale, whatever the word's unit: the documented conversion
  FileUnits,  // divided by what the word's own unit character names, and GSI-8 point ids read
};

// What a run does besides the conversion.
struct ConvertOptions {
  WordScaling scaling = WordScaling::Fixed;  // the classic conversion's
  RunSummary* summary = nullptr;             // filled when given
  Conversion conversion = Conversion::Classic;
  bool header = false;                      // a first line naming the columns and units, where the conversion takes one
  MeasureUnit length = MeasureUnit::Metre;  // of every length written, where the conversion takes it (m or ft)
};

}  // namespace kestrova
