// The two faces of a total station. Face I reads the target with the vertical
// circle on the observer's left; face II after the telescope is transited and the
// instrument turned half round, so that it reads Hz plus half a circle and a
// zenith angle of a full circle less face I's (V_II = 400 gon - V_I). Angles are
// exact fractions of a unit of which `circle` (360 or 400) make a full circle.
// Nothing here throws.
#pragma once

#include "exact_number.h"

namespace kestrova {

// Whether a sight of zenith angle `zenith` was taken in face II: past the half
// circle and short of the full one.
bool InFaceTwo(const Fraction& zenith, int circle);

// `angle` on the circle: in [0, circle).
Fraction OnCircle(const Fraction& angle, int circle);

// a - b the short way round: in [-circle/2, circle/2).
Fraction AngleBetween(const Fraction& a, const Fraction& b, int circle);

// A zenith angle as face I reads it: a full circle less a face-II one.
Fraction ZenithInFaceOne(const Fraction& zenith, int circle);

// A sight's direction and zenith angle as face I reads them: a face-II sight's
// Hz less half a circle and a full circle less its V; face I's as they are.
struct FaceOneReading {
  Fraction direction, zenith;
};
FaceOneReading InFaceOne(const Fraction& direction, const Fraction& zenith, int circle);

// An angle of `seconds` seconds of arc in the unit of `circle`.
double SecondsInUnit(double seconds, int circle);

}  // namespace kestrova
