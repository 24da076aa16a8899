// The DXF layout of the points conversion: an AutoCAD R12 (AC1009) drawing for
// drafting. Each point is a POINT at (E, N, H) on the layer of its kind: a point
// without a height on POINTS_NO_HEIGHT (2D, so that a terrain model can leave the
// layer out instead of finding a spike to 0), a station on STATIONS, any other on
// the layer of its code (POINTS where it has none). Beside it stand its id on
// POINT_IDS, its code on POINT_CODES and its height on POINT_HEIGHTS, one under
// the other, and with --attributes its attributes under them on the point's own
// layer. A code that is no valid layer name is made one and the mapping counted.
//
// The header's extents and the codes' layers are known only at the end: Begin
// writes fixed-width placeholders (the extents of an empty drawing, and room for
// kCodeLayers layers filled with comments), and Finish writes over them once all
// points are in. Nothing here throws but std::bad_alloc.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "exact_number.h"
#include "kestrova/points_counts.h"
#include "point_attributes.h"
#include "point_layout.h"

namespace kestrova {
namespace {

// Each value of the extents takes this many characters, blanks before the number:
// DXF readers read numbers as C's strtod does, past leading white space.
constexpr std::size_t kExtentWidth = 32;

// The layers of codes a drawing holds; the points of further codes go on POINTS.
constexpr std::size_t kCodeLayers = 256;
// R12's longest layer name.
constexpr std::size_t kLayerNameSize = 31;
// The longest comment a filler group holds: readers with line buffers of their own
// read lines of a few hundred bytes.
constexpr std::size_t kFillerLine = 200;

constexpr const char* kFixedLayers[][2] = {
    {"POINTS", "7"},    {"POINTS_NO_HEIGHT", "8"}, {"STATIONS", "1"},
    {"POINT_IDS", "3"}, {"POINT_CODES", "5"},      {"POINT_HEIGHTS", "4"},
};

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

// A coordinate in ten-thousandths of the unit: the points' coordinates are
// written with four decimals, so their labels' places and the extents are
// exact sums and comparisons of these.
using Scaled = Int128;

// The extents AutoCAD writes for an empty drawing: 1e20 and -1e20.
constexpr Scaled kEmptyMin = static_cast<Scaled>(10000000000000000000ULL) * 100000, kEmptyMax = -kEmptyMin;

// The value of a coordinate's text ("-12.3456"); 0 for a text of another form,
// which the points conversion never writes.
Scaled ScaledOf(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  Scaled value = 0;
  int places = -1;
  for (const char c : text.substr(negative ? 1 : 0)) {
    if (c == '.' && places < 0) {
      places = 0;
    } else if (c >= '0' && c <= '9' && places < 4) {
      value = value * 10 + (c - '0');
      if (places >= 0) ++places;
    } else {
      return 0;
    }
  }
  for (int i = std::max(places, 0); i < 4; ++i) value *= 10;
  return negative ? -value : value;
}

// A coordinate's text, four decimals, at `text` (kLongestValue long); its end.
char* ScaledAt(char* text, Scaled value) {
  const bool negative = value < 0;
  return WriteScaled(text, negative, static_cast<UInt128>(negative ? -value : value), 4);
}

// Copies `text` to `at`; the end. A literal's length is known at compile time,
// so that its copy is a few moves: the entities' group codes are such literals.
template <std::size_t N>
char* Put(char* at, const char (&text)[N]) {
  std::memcpy(at, text, N - 1);
  return at + N - 1;
}

char* Put(char* at, std::string_view text) {
  std::copy_n(text.data(), text.size(), at);
  return at + text.size();
}

// The most bytes an entity's group codes and line ends take, beside its values.
constexpr std::size_t kEntityGroups = 64;

std::string Padded(Scaled value) {
  char text[kLongestValue];
  std::string number(text, ScaledAt(text, value));
  if (number.size() < kExtentWidth) number.insert(0, kExtentWidth - number.size(), ' ');
  return number;
}

void AppendLayer(std::string& out, std::string_view name, std::string_view colour) {
  AppendGroup(out, 0, "LAYER");
  AppendGroup(out, 2, name);
  AppendGroup(out, 70, "0");
  AppendGroup(out, 62, colour);
  AppendGroup(out, 6, "CONTINUOUS");
}

// The room the codes' layers take in the layer table: the longest entry each.
std::size_t CodeLayersRoom() {
  std::string longest;
  AppendLayer(longest, std::string(kLayerNameSize, 'X'), "255");
  return kCodeLayers * longest.size();
}

// `size` bytes of comment groups, each line at most kFillerLine long; `size` is
// 0 or at least a group's 7 bytes (999, its line end, an empty line).
void AppendFiller(std::string& out, std::size_t size) {
  while (size > 0) {
    // A group less than 7 bytes cannot stand alone: the one before leaves room.
    std::size_t group = std::min(size, kFillerLine + 7);
    if (size - group > 0 && size - group < 7) group = size - 7;
    out += "999\r\n";
    out.append(group - 7, ' ');
    out += "\r\n";
    size -= group;
  }
}

// A layer name R12 takes for `code`: letters in capitals, digits, "$", "-" and
// "_", at most 31 characters; any other character "_". A name of the drawing's
// own layers is kept for them: "CODE_" before it.
std::string LayerNameOf(std::string_view code) {
  std::string name;
  for (const char c : code.substr(0, kLayerNameSize)) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$' || c == '-' || c == '_';
    name += kept ? c : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : '_';
  }
  for (const auto& layer : kFixedLayers) {
    if (name == layer[0]) return "CODE_" + name;
  }
  return name;
}

class DxfDrawing : public PointLayout {
public:
  explicit DxfDrawing(const LayoutSettings& settings)
      : m_textHeight(settings.textHeight),
        m_attributes(settings.attributes),
        m_counts(settings.counts),
        m_height(static_cast<Scaled>(settings.textHeight * 10000.0 + 0.5)),
        m_offset(m_height / 2),
        m_line(m_height * 3 / 2) {
    m_heightGroups = "\r\n40\r\n" + Number(m_textHeight) + "\r\n1\r\n";
  }

  // The header, the tables and the start of the entities.
  void Begin(std::string& out) override;
  void Add(const PointText& point, std::string& out) override;
  void End(std::string& out) override;
  // The extents and the codes' layers, written over their placeholders.
  bool Finish(const WriteOver& writeAt) override;

private:
  // The extents as they stand, as long as their placeholder.
  std::string ExtentsText() const;
  // The codes' layers and the filler after them, as long as their placeholder.
  std::string CodeLayersText() const;
  // The layer of a point's code, made on its first point.
  std::string_view LayerOf(std::string_view code);
  // A label at (x, y, z) beside its point, `x` written already, at `at`; its end.
  char* TextAt(char* at, std::string_view layer, std::string_view x, Scaled y, std::string_view z,
               std::string_view text) const;
  // At least `size` bytes to compose entities in.
  char* Room(std::size_t size);

  double m_textHeight;
  std::string m_heightGroups;  // a label's height and the start of its text: "\r\n40\r\n0.5000\r\n1\r\n"
  bool m_attributes;
  PointsCounts* m_counts;
  Scaled m_height, m_offset, m_line;  // a text's height, its offset from the point, one text to the next

  std::uint64_t m_extentsOffset = 0;  // counted from the first byte Begin wrote
  std::uint64_t m_layersOffset = 0;
  std::uint64_t m_points = 0;
  Scaled m_min[3] = {0, 0, 0}, m_max[3] = {0, 0, 0};
  bool m_anyHeight = false;

  std::unordered_map<std::string, std::string> m_layerOf;  // code -> layer name
  std::vector<std::string> m_codeLayers;                   // the layer names, in the order of their first point
  // The last code's entry: a code's points mostly follow one another.
  const std::pair<const std::string, std::string>* m_last = nullptr;
  std::vector<char> m_entities;  // where a point's entities are composed
};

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
  AppendGroup(out, 40, Number(m_textHeight));
  m_extentsOffset = out.size() - start;
  out += ExtentsText();
  AppendGroup(out, 0, "ENDSEC");

  // The tables R12 readers look for: the line type and the text style the
  // entities use, and the layers.
  const auto table = [&out](const char* name, std::string_view entries) {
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
  // Group 70 of a table is the most entries it may hold.
  table("LAYER", std::to_string(std::size(kFixedLayers) + kCodeLayers));
  for (const auto& layer : kFixedLayers) AppendLayer(out, layer[0], layer[1]);
  m_layersOffset = out.size() - start;
  out += CodeLayersText();
  AppendGroup(out, 0, "ENDTAB");
  table("STYLE", "1");
  AppendGroup(out, 0, "STYLE");
  AppendGroup(out, 2, "STANDARD");
  AppendGroup(out, 70, "0");
  AppendGroup(out, 40, "0.0");
  AppendGroup(out, 41, "1.0");
  AppendGroup(out, 50, "0.0");
  AppendGroup(out, 71, "0");
  AppendGroup(out, 42, Number(m_textHeight));
  AppendGroup(out, 3, "txt");
  AppendGroup(out, 4, "");
  AppendGroup(out, 0, "ENDTAB");
  AppendGroup(out, 0, "ENDSEC");
  AppendGroup(out, 0, "SECTION");
  AppendGroup(out, 2, "ENTITIES");
}

std::string_view DxfDrawing::LayerOf(std::string_view code) {
  if (m_last && code == m_last->first) return m_last->second;
  std::string key(code);
  auto found = m_layerOf.find(key);
  if (found == m_layerOf.end()) {
    std::string name = LayerNameOf(code);
    const bool listed = std::find(m_codeLayers.begin(), m_codeLayers.end(), name) != m_codeLayers.end();
    if (!listed && m_codeLayers.size() == kCodeLayers) {
      if (m_counts) ++m_counts->pointsPastLayers;
      return "POINTS";  // not kept: the codes past the layers are counted point by point
    }
    if (name != code && m_counts) {
      if (m_counts->layersRenamed++ == 0) m_counts->firstRenamed = key + " -> " + name;
    }
    if (!listed) m_codeLayers.push_back(name);
    found = m_layerOf.emplace(std::move(key), std::move(name)).first;
  }
  m_last = &*found;
  return m_last->second;
}

char* DxfDrawing::TextAt(char* at, std::string_view layer, std::string_view x, Scaled y, std::string_view z,
                         std::string_view text) const {
  at = Put(at, "0\r\nTEXT\r\n8\r\n");
  at = Put(at, layer);
  at = Put(at, "\r\n10\r\n");
  at = Put(at, x);
  at = Put(at, "\r\n20\r\n");
  at = ScaledAt(at, y);
  if (!z.empty()) {
    at = Put(at, "\r\n30\r\n");
    at = Put(at, z);
  }
  at = Put(at, m_heightGroups);
  at = Put(at, text);
  return Put(at, "\r\n");
}

char* DxfDrawing::Room(std::size_t size) {
  if (m_entities.size() < size) m_entities.resize(size);
  return m_entities.data();
}

void DxfDrawing::Add(const PointText& point, std::string& out) {
  const bool hasHeight = !point.height.empty();
  const std::string_view layer = !hasHeight           ? std::string_view("POINTS_NO_HEIGHT")
                                 : point.station      ? std::string_view("STATIONS")
                                 : point.code.empty() ? std::string_view("POINTS")
                                                      : LayerOf(point.code);
  // The point and its labels are composed in one piece, then appended at once.
  const std::size_t entity = kEntityGroups + std::max(layer.size(), kLayerNameSize) + 2 * kLongestValue +
                             point.height.size() + m_heightGroups.size();
  char* const start = Room(4 * entity + point.easting.size() + point.northing.size() + point.id.size() +
                           point.code.size() + point.height.size());
  char* at = Put(start, "0\r\nPOINT\r\n8\r\n");
  at = Put(at, layer);
  at = Put(at, "\r\n10\r\n");
  at = Put(at, point.easting);
  at = Put(at, "\r\n20\r\n");
  at = Put(at, point.northing);
  at = Put(at, "\r\n");
  if (hasHeight) {
    at = Put(at, "30\r\n");
    at = Put(at, point.height);
    at = Put(at, "\r\n");
  }

  // The labels one under the other, to the upper right of the point.
  const Scaled easting = ScaledOf(point.easting), northing = ScaledOf(point.northing);
  char xText[kLongestValue];
  const std::string_view x(xText, static_cast<std::size_t>(ScaledAt(xText, easting + m_offset) - xText));
  Scaled y = northing + m_offset;
  at = TextAt(at, "POINT_IDS", x, y, point.height, point.id);
  if (!point.code.empty()) at = TextAt(at, "POINT_CODES", x, y -= m_line, point.height, point.code);
  if (hasHeight) at = TextAt(at, "POINT_HEIGHTS", x, y -= m_line, point.height, point.height);
  out.append(start, static_cast<std::size_t>(at - start));
  if (m_attributes) {
    ForEachAttribute(point.attributes, [&](const Attribute& attribute) {
      char* const text = Room(entity + attribute.value.size());
      out.append(text,
                 static_cast<std::size_t>(TextAt(text, layer, x, y -= m_line, point.height, attribute.value) - text));
    });
  }

  const Scaled values[3] = {easting, northing, hasHeight ? ScaledOf(point.height) : 0};
  const int axes = hasHeight ? 3 : 2;
  for (int axis = 0; axis < axes; ++axis) {
    const bool first = m_points == 0 || (axis == 2 && !m_anyHeight);
    m_min[axis] = first ? values[axis] : std::min(m_min[axis], values[axis]);
    m_max[axis] = first ? values[axis] : std::max(m_max[axis], values[axis]);
  }
  if (hasHeight) m_anyHeight = true;
  ++m_points;
}

void DxfDrawing::End(std::string& out) {
  AppendGroup(out, 0, "ENDSEC");
  AppendGroup(out, 0, "EOF");
}

bool DxfDrawing::Finish(const WriteOver& writeAt) {
  if (m_points == 0) return true;
  if (!writeAt(m_extentsOffset, ExtentsText())) {
    if (m_counts) m_counts->layersNotListed = m_codeLayers.size();
    return false;
  }
  return m_codeLayers.empty() || writeAt(m_layersOffset, CodeLayersText());
}

std::string DxfDrawing::ExtentsText() const {
  static constexpr Scaled emptyMin[3] = {kEmptyMin, kEmptyMin, kEmptyMin};
  static constexpr Scaled emptyMax[3] = {kEmptyMax, kEmptyMax, kEmptyMax};
  std::string text;
  const auto corner = [&text](const char* name, const Scaled(&values)[3]) {
    AppendGroup(text, 9, name);
    AppendGroup(text, 10, Padded(values[0]));
    AppendGroup(text, 20, Padded(values[1]));
    AppendGroup(text, 30, Padded(values[2]));
  };
  corner("$EXTMIN", m_points == 0 ? emptyMin : m_min);
  corner("$EXTMAX", m_points == 0 ? emptyMax : m_max);
  return text;
}

std::string DxfDrawing::CodeLayersText() const {
  constexpr const char* kColours[] = {"1", "2", "3", "4", "5", "6", "30", "140", "200", "40"};
  std::string text;
  for (std::size_t i = 0; i < m_codeLayers.size(); ++i) {
    AppendLayer(text, m_codeLayers[i], kColours[i % std::size(kColours)]);
  }
  // At least one filler group, so that the room is never too small for one.
  static const std::size_t room = CodeLayersRoom() + 7;
  AppendFiller(text, room - text.size());
  return text;
}

}  // namespace

const PointLayoutDriver kDxfLayout{[](const LayoutSettings& settings) -> std::unique_ptr<PointLayout> {
  return std::make_unique<DxfDrawing>(settings);
}};

}  // namespace kestrova
