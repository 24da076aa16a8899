/*
 * Tells the two faces apart by the zenith angle and reduces face II sights to face I, in exact
 * fractions.
 */
#include "faces.h"

namespace kestrova {

bool InFaceTwo(const Fraction& zenith, int circle) {
  // half < V / denominator < full, the denominator being above 0.
  const Int128 half = zenith.denominator * (circle / 2);
  return zenith.numerator > half && zenith.numerator < 2 * half;
}

Fraction OnCircle(const Fraction& angle, int circle) {
  const Int128 full = angle.denominator * circle;
  Int128 rest = angle.numerator % full;
  // The remainder has the sign of the numerator, so a negative angle is lifted by one circle.
  if (rest < 0) rest += full;
  return {rest, angle.denominator};
}

Fraction AngleBetween(const Fraction& a, const Fraction& b, int circle) {
  const Fraction half{circle / 2, 1};
  // For 10 less 390 on 400, -380 + 200 = -180 turns to 220, and less 200 gives 20.
  const Fraction turned = OnCircle(Plus(Minus(a, b), half), circle);
  return Minus(turned, half);
}

Fraction ZenithInFaceOne(const Fraction& zenith, int circle) {
  return InFaceTwo(zenith, circle) ? Minus({circle, 1}, zenith) : zenith;
}

FaceOneReading InFaceOne(const Fraction& direction, const Fraction& zenith, int circle) {
  if (!InFaceTwo(zenith, circle)) return {direction, zenith};
  return {OnCircle(Minus(direction, {circle / 2, 1}), circle), Minus({circle, 1}, zenith)};
}

// A full circle has 1296000 seconds, so 3240 seconds are 1 gon.
double SecondsInUnit(double seconds, int circle) { return seconds / 1296000.0 * circle; }

}  // namespace kestrova
