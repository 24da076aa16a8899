// The layouts of the points conversion, each a driver: how its file begins,
// each point's row and how it ends, made for a run from its row of the
// conversions' table. Adding a layout is a file here with its driver and a row
// in the table. Nothing here throws but std::bad_alloc.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kestrova/conversions.h"
#include "kestrova/gsi_units.h"

namespace kestrova {

struct RunSummary;
struct PointsCounts;

// A point as its layouts write it: each coordinate with its 4 decimals, the
// height empty when unknown, the code empty when there is none.
struct PointText {
  std::string_view id, code, easting, northing, height;
  bool station = false;         // a station's own point
  std::string_view attributes;  // words 72-79, packed (point_attributes.h)
};

// What a layout is written with.
struct LayoutSettings {
  MeasureUnit length = MeasureUnit::Metre;  // of every coordinate
  bool header = false;                      // --header: a first line naming the columns
  std::string_view crs;                     // --crs: the EPSG code's digits, where the layout carries it
  bool attributes = false;                  // --attributes: the attributes written, where the layout takes it
  double textHeight = 0.5;                  // --text-height: a drawing's texts, in the length unit
  PointsCounts* counts = nullptr;           // what the layout itself finds (a drawing's layers); may be null
};

// One layout's writer for one run.
class PointLayout {
public:
  virtual ~PointLayout() = default;
  // What comes before the first point: a header line, a drawing's tables.
  virtual void Begin(std::string& out) = 0;
  virtual void Add(const PointText& point, std::string& out) = 0;
  // What comes after the last point.
  virtual void End(std::string& out) = 0;
  // Writes over what Begin wrote, once everything is written (a drawing's
  // extents); false where that was needed and the output is a stream.
  virtual bool Finish(const WriteOver& writeAt) = 0;
};

// A layout as the conversions' table names it (ConversionInfo::layout).
struct PointLayoutDriver {
  std::unique_ptr<PointLayout> (*make)(const LayoutSettings& settings);
  // Whether every point's attributes are written; else only with --attributes
  // where the row takes it (ConversionInfo::takesAttributes), or never.
  bool writesAttributes = false;
};

// The drivers: text layouts (text_layouts.cpp) and the drawing (dxf_layout.cpp).
extern const PointLayoutDriver kCsvLayout;      // point,E,N,H,code
extern const PointLayoutDriver kPnezdLayout;    // point,N,E,H,code: Civil 3D's "PNEZD (comma delimited)"
extern const PointLayoutDriver kCassLayout;     // point,code,E,N,H: South CASS's coordinate data file
extern const PointLayoutDriver kDxfLayout;      // an AutoCAD R12 drawing
extern const PointLayoutDriver kGeoJsonLayout;  // a GeoJSON FeatureCollection (geojson_layout.cpp)
extern const PointLayoutDriver kLandXmlLayout;  // LandXML 1.2's CgPoints (landxml_layout.cpp)

}  // namespace kestrova
