/*
 * Lays a point out as one comma-separated line, from coordinates that are already text, so nothing
 * is parsed or rounded here. AppendPointRow picks the column order for the layout; AppendRow joins
 * the fields and ends the line.
 */
#include "point_layouts.h"

#include <initializer_list>

#include "csv_field.h"

namespace kestrova {
namespace {

struct Field {
  std::string_view value;
  bool text;  // an id or a code, quoted where needed; numbers as they are
};

void AppendRow(std::initializer_list<Field> fields, std::string& out) {
  bool first = true;
  for (const Field& field : fields) {
    if (!first) out += ',';
    first = false;
    if (field.text) {
      AppendCsvField(out, field.value);
    } else {
      // An empty number still takes its column: point 7 at 1.0000, 2.0000 with neither height nor
      // code ends in two commas, 7,1.0000,2.0000,,
      out += field.value;
    }
  }
  out += "\r\n";
}

}  // namespace

void AppendPointRow(Conversion layout, const PointText& point, std::string& out) {
  const Field id{point.id, true}, code{point.code, true};
  const Field easting{point.easting, false}, northing{point.northing, false}, height{point.height, false};
  switch (layout) {
    case Conversion::PointsPnezd: AppendRow({id, northing, easting, height, code}, out); break;
    case Conversion::PointsCass: AppendRow({id, code, easting, northing, height}, out); break;
    default: AppendRow({id, easting, northing, height, code}, out); break;
  }
}

void AppendCsvHeader(MeasureUnit length, std::string& out) {
  out += length == MeasureUnit::Foot ? "point,E [ft],N [ft],H [ft],code\r\n" : "point,E [m],N [m],H [m],code\r\n";
}

}  // namespace kestrova
