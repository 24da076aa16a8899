// What a user gives the conversions that compute from measurements: a station,
// heights, how both faces are written and how far they may disagree, the known
// points and how set-ups are oriented; part of a run's options
// (convert_options.h), kept where the measures room can read it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "kestrova/gsi_units.h"

namespace kestrova {

// A station the user gives: easting, northing and (optionally) height, exactly as
// typed, in the run's length unit.
struct GivenStation {
  struct Number {  // digits / 10^decimals
    std::int64_t digits = 0;
    int decimals = 0;
  };
  Number easting, northing;
  std::optional<Number> height;
};

// Reads "E,N" or "E,N,H": decimal numbers with an optional sign and at most 15
// digits, 6 of them after the point; nullopt for anything else.
std::optional<GivenStation> ParseStation(std::string_view text) noexcept;

// How the sights of one target in both faces are written.
enum class Faces {
  Each,  // every sight, each placed by its own face
  Mean,  // the sights of a target within one set-up reduced to their mean
};

// How far a target's sights may disagree, once the set-up's collimation and index
// errors are taken out, and still be reduced to their mean.
struct FacesTolerance {
  double seconds = 60.0;      // of arc, in the direction and in the zenith angle
  double millimetres = 10.0;  // in the slope distance
};

// Reads "SECONDS,MILLIMETRES" ("60,10"): two decimal numbers above 0; nullopt for
// anything else.
std::optional<FacesTolerance> ParseFacesTolerance(std::string_view text) noexcept;

// The instrument and reflector heights where the file records none, in the
// run's length unit.
struct GivenHeights {
  GivenStation::Number instrument, reflector;
};

// Reads "IH,TH": two decimal numbers as ParseStation reads them; nullopt for
// anything else.
std::optional<GivenHeights> ParseHeights(std::string_view text) noexcept;

// Known points, by id (control_list.h): what set-ups the file does not coordinate
// take their stations and orientations from.
struct ControlList;

// Reads a control list: rows `id,E,N[,H]` in the run's length unit (a first line
// that is no such row is a header), or GSI coordinate lines (word 11 with 81 and
// 82, 83 the height). nullptr, with `problem` naming the line, when the text is
// not one: a row of other fields, an id given twice with other coordinates, no
// point at all. Throws nothing but std::bad_alloc.
std::shared_ptr<const ControlList> ParseControlList(std::string_view text, MeasureUnit length, std::string& problem);

// The same for the file `path`, read whole: nullptr, with `error` saying why,
// when it cannot be read (a folder, no such file, no right to it), or with
// `problem` when it is not a control list.
std::shared_ptr<const ControlList> ReadControlList(const std::filesystem::path& path, MeasureUnit length,
                                                   std::string& problem, std::error_code& error);

// How the circles of the set-ups are oriented.
enum class Orient {
  Default,    // a station line's as the instrument oriented it, any other set-up's on its backsights
  Backsight,  // every set-up's on its sights to known points, where it has any
  Recorded,   // none: Hz taken as the azimuth
};

}  // namespace kestrova
