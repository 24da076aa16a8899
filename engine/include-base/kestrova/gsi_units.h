// The GSI unit table: what a word's unit character (its sixth character) says
// about the number in its data. Nothing here throws. Angles (words 21, 22) and lengths (31, 32, 83,
// 86, 87, 88) have tables of their own. The findings, --units, the fast path and
// the survey conversion all read it from here.
#pragma once

namespace kestrova {

// What a word's unit character (its sixth character) says about how its number
// becomes a value: the one decoding of the GSI unit table.
enum class UnitKind {
  Standard,               // angles in units 2-4 (gon, degrees, DDD.MMSS), lengths in 8 (1/100 mm), anything unknown
  Mil,                    // angles in unit 5: four decimals
  MetresMillimetre,       // lengths in unit 0: metres to 1 mm
  FeetThousandth,         // lengths in unit 1: feet to 1/1000 ft
  MetresTenthMillimetre,  // lengths in unit 6: metres to 1/10 mm
  FeetTenThousandth,      // lengths in unit 7: feet to 1/10000 ft
};

// What a survey conversion makes of a unit.
enum class MeasureUnit {
  Unknown,  // a character the format does not name: the word has no value
  Gon,      // 400 per circle
  Degrees,  // decimal degrees
  Dms,      // degrees, minutes, seconds packed as ddd mm ss s (tenths of a second)
  Mil,      // 6400 per circle
  Metre,
  Foot,
};

struct GsiUnit {
  UnitKind kind;     // how the fixed scale and --units treat it
  int decimals;      // how many of the data's digits are decimals (--units, survey)
  MeasureUnit unit;  // the survey conversion's reading
};

// The entry for a word's unit character; `angle` for words 21 and 22.
constexpr GsiUnit UnitOf(bool angle, unsigned char unit) {
  if (angle) {
    switch (unit) {
      case '2': return {UnitKind::Standard, 5, MeasureUnit::Gon};
      case '3': return {UnitKind::Standard, 5, MeasureUnit::Degrees};
      case '4': return {UnitKind::Standard, 5, MeasureUnit::Dms};
      case '5': return {UnitKind::Mil, 4, MeasureUnit::Mil};
      default: return {UnitKind::Standard, 5, MeasureUnit::Unknown};
    }
  }
  switch (unit) {
    case '0': return {UnitKind::MetresMillimetre, 3, MeasureUnit::Metre};
    case '1': return {UnitKind::FeetThousandth, 3, MeasureUnit::Foot};
    case '6': return {UnitKind::MetresTenthMillimetre, 4, MeasureUnit::Metre};
    case '7': return {UnitKind::FeetTenThousandth, 4, MeasureUnit::Foot};
    case '8': return {UnitKind::Standard, 5, MeasureUnit::Metre};
    default: return {UnitKind::Standard, 5, MeasureUnit::Unknown};
  }
}

}  // namespace kestrova
