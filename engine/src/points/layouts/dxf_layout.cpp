// The DXF layout of the points conversion: an AutoCAD R12 (AC1009) drawing with
// each point a POINT at (E, N, H) on layer POINTS (no Z where the height is
// unknown), its id a TEXT beside it on POINT_IDS and its code one below on
// POINT_CODES. The header's extents are known only at the end: Begin writes a
// fixed-width placeholder (the values of an empty drawing), and ExtentsText is
// written over it once all points are in. Nothing here throws but std::bad_alloc.
#include <algorithm>
#include <charconv>
#include <optional>

#include "point_layout.h"

namespace kestrova {
namespace {

// Each value of the extents takes this many characters, blanks before the number:
// DXF readers read numbers as C's strtod does, past leading white space.
constexpr std::size_t kExtentWidth = 32;

// The extents AutoCAD writes for an empty drawing.
constexpr double kEmptyMin = 1e20, kEmptyMax = -1e20;

// The size of the ids and codes, and how far beside the point they stand, in
// drawing units (m or ft).
constexpr double kTextHeight = 0.5, kTextOffset = 0.25;

// A number as the drawing writes it: four decimals, at `text`; the end.
char* NumberAt(char* text, char* end, double value) {
  return std::to_chars(text, end, value, std::chars_format::fixed, 4).ptr;
}

std::string Number(double value) {
  char text[64];
  return std::string(text, NumberAt(text, text + sizeof text, value));
}

// A group code and its value, each on a line of its own. Written without a
// string of its own: a drawing has several groups a point.
void AppendGroup(std::string& out, int code, std::string_view value) {
  char digits[8];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, code).ptr);
  out += "\r\n";
  out += value;
  out += "\r\n";
}

void AppendGroup(std::string& out, int code, double value) {
  char text[64];
  AppendGroup(out, code,
              std::string_view(text, static_cast<std::size_t>(NumberAt(text, text + sizeof text, value) - text)));
}

std::string Padded(double value) {
  std::string number = Number(value);
  if (number.size() < kExtentWidth) number.insert(0, kExtentWidth - number.size(), ' ');
  return number;
}

double ValueOf(std::string_view text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void AppendCorner(std::string& out, const char* name, const double (&corner)[3]) {
  AppendGroup(out, 9, name);
  AppendGroup(out, 10, Padded(corner[0]));
  AppendGroup(out, 20, Padded(corner[1]));
  AppendGroup(out, 30, Padded(corner[2]));
}

void AppendLayer(std::string& out, const char* name, const char* colour) {
  AppendGroup(out, 0, "LAYER");
  AppendGroup(out, 2, name);
  AppendGroup(out, 70, "0");
  AppendGroup(out, 62, colour);
  AppendGroup(out, 6, "CONTINUOUS");
}

// The tables R12 readers look for: the line type and the text style the
// entities use, and the three layers.
void AppendTables(std::string& out) {
  const auto table = [&out](const char* name, const char* entries) {
    AppendGroup(out, 0, "TABLE");
    AppendGroup(out, 2, name);
    AppendGroup(out, 70, entries);
  };
  AppendGroup(out, 0, "SECTION");
  AppendGroup(out, 2, "TABLES");
  table("LTYPE", "1");
  AppendGroup(out, 0, "LTYPE");
  AppendGroup(out, 2, "CONTINUOUS");
  AppendGroup(out, 70, "0");
  AppendGroup(out, 3, "Solid line");
  AppendGroup(out, 72, "65");
  AppendGroup(out, 73, "0");
  AppendGroup(out, 40, "0.0");
  AppendGroup(out, 0, "ENDTAB");
  table("LAYER", "3");
  AppendLayer(out, "POINTS", "7");
  AppendLayer(out, "POINT_IDS", "3");
  AppendLayer(out, "POINT_CODES", "5");
  AppendGroup(out, 0, "ENDTAB");
  table("STYLE", "1");
  AppendGroup(out, 0, "STYLE");
  AppendGroup(out, 2, "STANDARD");
  AppendGroup(out, 70, "0");
  AppendGroup(out, 40, "0.0");
  AppendGroup(out, 41, "1.0");
  AppendGroup(out, 50, "0.0");
  AppendGroup(out, 71, "0");
  AppendGroup(out, 42, Number(kTextHeight));
  AppendGroup(out, 3, "txt");
  AppendGroup(out, 4, "");
  AppendGroup(out, 0, "ENDTAB");
  AppendGroup(out, 0, "ENDSEC");
}

void AppendText(std::string& out, const char* layer, double x, double y, std::optional<double> z,
                std::string_view text) {
  AppendGroup(out, 0, "TEXT");
  AppendGroup(out, 8, layer);
  AppendGroup(out, 10, x);
  AppendGroup(out, 20, y);
  if (z) AppendGroup(out, 30, *z);
  AppendGroup(out, 40, kTextHeight);
  AppendGroup(out, 1, text);
}

class DxfDrawing : public PointLayout {
public:
  // The header, the tables and the start of the entities.
  void Begin(std::string& out) override;
  // One point; its height is unknown where its text is empty.
  void Add(const PointText& point, std::string& out) override;
  void End(std::string& out) override;
  // The extents, written over their placeholder.
  bool Finish(const WriteOver& writeAt) override { return m_points == 0 || writeAt(m_extentsOffset, ExtentsText()); }

private:
  // The extents as they stand, as long as the placeholder.
  std::string ExtentsText() const;

  std::uint64_t m_extentsOffset = 0;  // counted from the first byte Begin wrote
  std::uint64_t m_points = 0;
  double m_min[3] = {0, 0, 0}, m_max[3] = {0, 0, 0};
  bool m_anyHeight = false;
};

}  // namespace

void DxfDrawing::Begin(std::string& out) {
  const std::size_t start = out.size();
  AppendGroup(out, 0, "SECTION");
  AppendGroup(out, 2, "HEADER");
  AppendGroup(out, 9, "$ACADVER");
  AppendGroup(out, 1, "AC1009");
  // Points drawn as a cross in a circle a text's height across, so that they show.
  AppendGroup(out, 9, "$PDMODE");
  AppendGroup(out, 70, "34");
  AppendGroup(out, 9, "$PDSIZE");
  AppendGroup(out, 40, kTextHeight);
  m_extentsOffset = out.size() - start;
  out += ExtentsText();
  AppendGroup(out, 0, "ENDSEC");
  AppendTables(out);
  AppendGroup(out, 0, "SECTION");
  AppendGroup(out, 2, "ENTITIES");
}

void DxfDrawing::Add(const PointText& point, std::string& out) {
  // The values as the text holds them: the text positions and the extents need them.
  const double easting = ValueOf(point.easting), northing = ValueOf(point.northing);
  const std::optional<double> height =
      point.height.empty() ? std::nullopt : std::optional<double>(ValueOf(point.height));
  AppendGroup(out, 0, "POINT");
  AppendGroup(out, 8, "POINTS");
  AppendGroup(out, 10, point.easting);
  AppendGroup(out, 20, point.northing);
  if (height) AppendGroup(out, 30, point.height);
  AppendText(out, "POINT_IDS", easting + kTextOffset, northing + kTextOffset, height, point.id);
  if (!point.code.empty()) {
    AppendText(out, "POINT_CODES", easting + kTextOffset, northing - kTextOffset - kTextHeight, height, point.code);
  }

  const double values[3] = {easting, northing, height.value_or(0.0)};
  const int axes = height ? 3 : 2;
  for (int axis = 0; axis < axes; ++axis) {
    const bool first = m_points == 0 || (axis == 2 && !m_anyHeight);
    m_min[axis] = first ? values[axis] : std::min(m_min[axis], values[axis]);
    m_max[axis] = first ? values[axis] : std::max(m_max[axis], values[axis]);
  }
  if (height) m_anyHeight = true;
  ++m_points;
}

void DxfDrawing::End(std::string& out) {
  AppendGroup(out, 0, "ENDSEC");
  AppendGroup(out, 0, "EOF");
}

std::string DxfDrawing::ExtentsText() const {
  const double emptyMin[3] = {kEmptyMin, kEmptyMin, kEmptyMin}, emptyMax[3] = {kEmptyMax, kEmptyMax, kEmptyMax};
  std::string text;
  AppendCorner(text, "$EXTMIN", m_points == 0 ? emptyMin : m_min);
  AppendCorner(text, "$EXTMAX", m_points == 0 ? emptyMax : m_max);
  return text;
}

const PointLayoutDriver kDxfLayout{
    [](const LayoutSettings&) -> std::unique_ptr<PointLayout> { return std::make_unique<DxfDrawing>(); }};

}  // namespace kestrova
