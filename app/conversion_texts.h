// The dialog's words for each conversion of the engine's table: the one place a
// new conversion gets its texts.
#pragma once

#include "kestrova/conversions.h"

struct ConversionTexts {
  int listItem;       // in the list of conversions
  int choice;         // as a button of the findings' question (0: not offered there)
  int dataLineNeeds;  // what a data line needs, for the finding that none was written
  int dataFilter;     // the save chooser's filter, of the conversion's extension
};

ConversionTexts TextsOf(kestrova::Conversion conversion);
