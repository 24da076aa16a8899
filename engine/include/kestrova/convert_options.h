// How a run turns words into values, and what it reports besides the data lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "kestrova/conversions.h"
#include "kestrova/gsi_units.h"
#include "kestrova/measure_options.h"
#include "kestrova/word_text.h"

namespace kestrova {

struct Plan;

struct RunSummary;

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
  // The station of the measurements before the file's first station, where the
  // conversion takes one.
  std::optional<GivenStation> station = std::nullopt;
  // Every point written, where the conversion writes points (plan.h); filled when given.
  Plan* plan = nullptr;
  // Where the conversion takes them: the sights of both faces.
  Faces faces = Faces::Each;
  FacesTolerance tolerance = {};
  // Where the conversion takes them: known points, the set-ups' orientation, and
  // the heights where the file records none.
  const ControlList* control = nullptr;
  Orient orient = Orient::Default;
  std::optional<GivenHeights> heights = std::nullopt;
  // The EPSG code of the coordinates' system ("31256"), where the layout carries
  // one (ConversionInfo::takesCrs); empty for none.
  std::string crs = {};
  // Where the conversion takes them: the points' attributes (words 72-79) written
  // too, and the height of a drawing's texts in the run's length unit (above 0).
  bool attributes = false;
  double textHeight = 0.5;
};

// Reads "EPSG:NNNN" (the prefix in any case): the code's digits, 1 to 6 of them,
// not starting with 0; nullopt for anything else.
std::optional<std::string> ParseEpsgCode(std::string_view text);

}  // namespace kestrova
