// The text layouts: one line per point, CR LF, the id and the code quoted as RFC
// 4180 says where they hold a comma, a quote or a line end.
#include <array>

#include "csv_field.h"
#include "point_layout.h"

namespace kestrova {
namespace {

enum class Column { Id, Code, Easting, Northing, Height };

class TextLayout : public PointLayout {
public:
  TextLayout(std::array<Column, 5> columns, const char* header) : m_columns(columns), m_header(header) {}

  void Begin(std::string& out) override {
    if (m_header) out += m_header;
  }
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
    out += "\r\n";
  }
  void End(std::string&) override {}
  bool Finish(const WriteOver&) override { return true; }

private:
  std::array<Column, 5> m_columns;
  const char* m_header;  // nullptr for none
};

constexpr std::array kCsvColumns = {Column::Id, Column::Easting, Column::Northing, Column::Height, Column::Code};

}  // namespace

const PointLayoutDriver kCsvLayout{[](const LayoutSettings& settings) -> std::unique_ptr<PointLayout> {
  const char* header = !settings.header                       ? nullptr
                       : settings.length == MeasureUnit::Foot ? "point,E [ft],N [ft],H [ft],code\r\n"
                                                              : "point,E [m],N [m],H [m],code\r\n";
  return std::make_unique<TextLayout>(kCsvColumns, header);
}};

const PointLayoutDriver kPnezdLayout{[](const LayoutSettings&) -> std::unique_ptr<PointLayout> {
  return std::make_unique<TextLayout>(
      std::array{Column::Id, Column::Northing, Column::Easting, Column::Height, Column::Code}, nullptr);
}};

// CASS's Y is the easting and its X the northing.
const PointLayoutDriver kCassLayout{[](const LayoutSettings&) -> std::unique_ptr<PointLayout> {
  return std::make_unique<TextLayout>(
      std::array{Column::Id, Column::Code, Column::Easting, Column::Northing, Column::Height}, nullptr);
}};

}  // namespace kestrova
