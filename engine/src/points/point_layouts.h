// The text layouts of the points conversion: one line per point, CR LF, the id
// and the code quoted as RFC 4180 says where they hold a comma, a quote or a line
// end. Nothing here throws but std::bad_alloc.
#pragma once

#include <string>
#include <string_view>

#include "kestrova/conversions.h"
#include "kestrova/gsi_units.h"

namespace kestrova {

// A point as its layouts write it: each coordinate with its 4 decimals, the
// height empty when unknown, the code empty when there is none.
struct PointText {
  std::string_view id, code, easting, northing, height;
};

// csv: point,E,N,H,code; pnezd: point,N,E,H,code (Civil 3D's "PNEZD (comma
// delimited)"); cass: point,code,E,N,H (South CASS's coordinate data file, whose
// Y is the easting and X the northing).
void AppendPointRow(Conversion layout, const PointText& point, std::string& out);

// The first line of the csv layout: "point,E [m],N [m],H [m],code".
void AppendCsvHeader(MeasureUnit length, std::string& out);

}  // namespace kestrova
