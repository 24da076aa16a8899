// The text layouts: one line per point, CR LF, the id, the code and the
// attributes quoted as RFC 4180 says where they hold a comma, a quote or a line
// end. With --attributes the csv layout has a column for each of words 72-79
// after its five, empty where the point has none.
#include <array>

#include "csv_field.h"
#include "point_attributes.h"
#include "point_layout.h"

namespace kestrova {
namespace {

enum class Column { Id, Code, Easting, Northing, Height };

class TextLayout : public PointLayout {
public:
  TextLayout(std::array<Column, 5> columns, std::string header, bool attributes)
      : m_columns(columns), m_header(std::move(header)), m_attributes(attributes) {}

  void Begin(std::string& out) override { out += m_header; }
  void Add(const PointText& point, std::string& out) override {
    bool first = true;
    for (const Column column : m_columns) {
      if (!first) out += ',';
      first = false;
      switch (column) {
        case Column::Id: AppendCsvField(out, point.id); break;
        case Column::Code: AppendCsvField(out, point.code); break;
        case Column::Easting: out += point.easting; break;
        case Column::Northing: out += point.northing; break;
        case Column::Height: out += point.height; break;
      }
    }
    if (m_attributes) AppendAttributes(point.attributes, out);
    out += "\r\n";
  }
  void End(std::string&) override {}
  bool Finish(const WriteOver&) override { return true; }

private:
  static void AppendAttributes(std::string_view attributes, std::string& out) {
    int next = kFirstAttribute;
    ForEachAttribute(attributes, [&](const Attribute& attribute) {
      for (; next <= attribute.word; ++next) out += ',';
      AppendCsvField(out, attribute.value);
    });
    for (; next <= kLastAttribute; ++next) out += ',';
  }

  std::array<Column, 5> m_columns;
  std::string m_header;  // empty for none
  bool m_attributes;
};

constexpr std::array kCsvColumns = {Column::Id, Column::Easting, Column::Northing, Column::Height, Column::Code};

}  // namespace

const PointLayoutDriver kCsvLayout{[](const LayoutSettings& settings) -> std::unique_ptr<PointLayout> {
  std::string header;
  if (settings.header) {
    header = settings.length == MeasureUnit::Foot ? "point,E [ft],N [ft],H [ft],code" : "point,E [m],N [m],H [m],code";
    for (int word = kFirstAttribute; settings.attributes && word <= kLastAttribute; ++word) {
      header.append(",attribute_").append(std::to_string(word));
    }
    header += "\r\n";
  }
  return std::make_unique<TextLayout>(kCsvColumns, std::move(header), settings.attributes);
}};

const PointLayoutDriver kPnezdLayout{[](const LayoutSettings&) -> std::unique_ptr<PointLayout> {
  return std::make_unique<TextLayout>(
      std::array{Column::Id, Column::Northing, Column::Easting, Column::Height, Column::Code}, std::string(), false);
}};

// CASS's Y is the easting and its X the northing.
const PointLayoutDriver kCassLayout{[](const LayoutSettings&) -> std::unique_ptr<PointLayout> {
  return std::make_unique<TextLayout>(
      std::array{Column::Id, Column::Code, Column::Easting, Column::Northing, Column::Height}, std::string(), false);
}};

}  // namespace kestrova
