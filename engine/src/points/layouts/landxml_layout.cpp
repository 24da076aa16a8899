// The LandXML 1.2 layout, the civil design programs' exchange format: the units
// of the run, the coordinate system where one is given (--crs, its EPSG code),
// and one CgPoint a point in CgPoints, its name the id, its code the code, and
// "N E H" (N E where the height is unknown) as the schema orders them. The
// document's date and time, which the schema requires, are the run's (UTC).
//
// A point's attributes (words 72-79) are a Feature of Property elements, named
// by the point's featureRef. The schema puts a collection's Features after its
// CgPoints, so from the first point with attributes on the points go in nested
// CgPoints of at most kGroupPoints points each, their Features after them: only
// one group's Features are held.
#include <chrono>
#include <cstdio>

#include "markup_text.h"
#include "point_attributes.h"
#include "point_layout.h"

namespace kestrova {
namespace {

constexpr std::uint64_t kGroupPoints = 1000;

class LandXmlLayout : public PointLayout {
public:
  LandXmlLayout(MeasureUnit length, std::string_view crs) : m_length(length), m_crs(crs) {}

  void Begin(std::string& out) override {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::chrono::year_month_day day(std::chrono::floor<std::chrono::days>(now));
    const std::chrono::hh_mm_ss time(now - std::chrono::floor<std::chrono::days>(now));
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "date=\"%04d-%02u-%02u\" time=\"%02d:%02d:%02d\"", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    out +=
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.2 "
        "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd\" version=\"1.2\" ";
    out += stamp;
    out += ">\r\n<Units>";
    out += m_length == MeasureUnit::Foot
               ? "<Imperial areaUnit=\"squareFoot\" linearUnit=\"foot\" volumeUnit=\"cubicFeet\" "
                 "temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\" angularUnit=\"decimal degrees\" "
                 "directionUnit=\"decimal degrees\"/>"
               : "<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
                 "temperatureUnit=\"celsius\" pressureUnit=\"milliBars\" angularUnit=\"decimal degrees\" "
                 "directionUnit=\"decimal degrees\"/>";
    out += "</Units>\r\n";
    if (!m_crs.empty()) {
      out += "<CoordinateSystem name=\"EPSG:";
      out += m_crs;
      out += "\" epsgCode=\"";
      out += m_crs;
      out += "\"/>\r\n";
    }
    out += "<Application name=\"Kestrova\" manufacturer=\"Kestrova\"/>\r\n<CgPoints>\r\n";
  }
  void Add(const PointText& point, std::string& out) override {
    const bool attributed = !point.attributes.empty();
    if (attributed) m_grouped = true;
    if (m_grouped && m_groupPoints == 0) out += "<CgPoints>\r\n";
    out += "<CgPoint name=\"";
    AppendXmlText(out, point.id);
    out += '"';
    if (!point.code.empty()) {
      out += " code=\"";
      AppendXmlText(out, point.code);
      out += '"';
    }
    if (attributed) {
      const std::string name = "attributes " + std::to_string(++m_features);
      out.append(" featureRef=\"").append(name).append("\"");
      m_heldFeatures.append("<Feature name=\"").append(name).append("\">");
      ForEachAttribute(point.attributes, [this](const Attribute& attribute) {
        m_heldFeatures.append("<Property label=\"").append(std::to_string(attribute.word)).append("\" value=\"");
        AppendXmlText(m_heldFeatures, attribute.value);
        m_heldFeatures.append("\"/>");
      });
      m_heldFeatures += "</Feature>\r\n";
    }
    out += '>';
    out += point.northing;
    out += ' ';
    out += point.easting;
    if (!point.height.empty()) {
      out += ' ';
      out += point.height;
    }
    out += "</CgPoint>\r\n";
    if (m_grouped && ++m_groupPoints == kGroupPoints) EndGroup(out);
  }
  void End(std::string& out) override {
    if (m_groupPoints > 0) EndGroup(out);
    out += "</CgPoints>\r\n</LandXML>\r\n";
  }
  bool Finish(const WriteOver&) override { return true; }

private:
  void EndGroup(std::string& out) {
    out += m_heldFeatures;
    out += "</CgPoints>\r\n";
    m_heldFeatures.clear();
    m_groupPoints = 0;
  }

  MeasureUnit m_length;
  std::string m_crs;
  bool m_grouped = false;           // the points go in nested groups
  std::uint64_t m_groupPoints = 0;  // in the open group
  std::uint64_t m_features = 0;
  std::string m_heldFeatures;  // the open group's
};

}  // namespace

const PointLayoutDriver kLandXmlLayout{[](const LayoutSettings& settings) -> std::unique_ptr<PointLayout> {
                                         return std::make_unique<LandXmlLayout>(settings.length, settings.crs);
                                       },
                                       true};

}  // namespace kestrova
