// The numbers a user types (a station, heights, a control list): decimal, with an
// optional sign, at most 15 digits and 6 of them after the point. Nothing here
// throws.
#pragma once

#include <optional>
#include <string_view>

#include "exact_number.h"
#include "kestrova/measure_options.h"
#include "powers_of_ten.h"

namespace kestrova {

// One number: [+-] digits [. digits], the whole of `text`; nullopt for anything else.
std::optional<GivenStation::Number> NumberOf(std::string_view text);

// Its exact value.
Fraction FractionOf(GivenStation::Number number);

}  // namespace kestrova
