// The GeoJSON layout: a FeatureCollection as RFC 7946 structures it, one Point
// feature a line, written as the points come (nothing held). The coordinates stay
// in the survey's own system: E, N and H where the height is known, E and N
// otherwise. With a coordinate system (--crs) the collection names it in the
// "crs" member of the 2008 form, which GDAL and QGIS read. A point's attributes
// (words 72-79) are properties of their own, "attribute_72" to "attribute_79",
// so that a GIS shows each as a column.
#include "markup_text.h"
#include "point_attributes.h"
#include "point_layout.h"

namespace kestrova {
namespace {

class GeoJsonLayout : public PointLayout {
public:
  explicit GeoJsonLayout(std::string_view crs) : m_crs(crs) {}

  void Begin(std::string& out) override {
    out += "{\"type\":\"FeatureCollection\",";
    if (!m_crs.empty()) {
      out += "\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"urn:ogc:def:crs:EPSG::";
      out += m_crs;
      out += "\"}},";
    }
    out += "\"features\":[\r\n";
  }
  void Add(const PointText& point, std::string& out) override {
    if (m_points++ > 0) out += ",\r\n";
    out += "{\"type\":\"Feature\",\"geometry\":{\"type\":\"Point\",\"coordinates\":[";
    out += point.easting;
    out += ',';
    out += point.northing;
    if (!point.height.empty()) {
      out += ',';
      out += point.height;
    }
    out += "]},\"properties\":{\"id\":";
    AppendJsonString(out, point.id);
    out += ",\"code\":";
    if (point.code.empty()) {
      out += "null";
    } else {
      AppendJsonString(out, point.code);
    }
    out += point.station ? ",\"station\":true" : ",\"station\":false";
    ForEachAttribute(point.attributes, [&out](const Attribute& attribute) {
      out += ",\"attribute_";
      out += static_cast<char>('0' + attribute.word / 10);
      out += static_cast<char>('0' + attribute.word % 10);
      out += "\":";
      AppendJsonString(out, attribute.value);
    });
    out += "}}";
  }
  void End(std::string& out) override { out += m_points > 0 ? "\r\n]}\r\n" : "]}\r\n"; }
  bool Finish(const WriteOver&) override { return true; }

private:
  std::string m_crs;  // the EPSG code's digits; empty for none
  std::uint64_t m_points = 0;
};

}  // namespace

const PointLayoutDriver kGeoJsonLayout{[](const LayoutSettings& settings) -> std::unique_ptr<PointLayout> {
                                         return std::make_unique<GeoJsonLayout>(settings.crs);
                                       },
                                       true};

}  // namespace kestrova
