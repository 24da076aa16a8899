// One sight as the survey and points conversions write it: the words of a
// measurement line in the run's units, and the heights in effect when it was
// taken. Nothing here throws.
#pragma once

#include <optional>
#include <string_view>

#include "exact_number.h"

namespace kestrova {

struct Sight {
  std::string_view id, code;                  // word 11 without its padding zeros; word 71 as the conversion reads it
  std::string_view attributes;                // words 72-79, packed (point_attributes.h)
  std::optional<Fraction> direction, zenith;  // Hz (21) and V (22), as recorded
  std::optional<Fraction> slope;              // 31
  std::optional<Fraction> horizontal;         // 32
  std::optional<Fraction> height;             // 83
  std::optional<Fraction> instrument, reflector;  // ih and th in effect
  bool heightsGiven = false;                      // one of them given by the user, not read
  // 81 and 82: coordinates the instrument recorded, which the points conversion
  // writes as they are (with 83 as their height).
  std::optional<Fraction> easting, northing;
};

}  // namespace kestrova
