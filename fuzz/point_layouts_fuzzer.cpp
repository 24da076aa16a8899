// Fuzzing of the points conversion's layouts: arbitrary bytes as the lines of a
// GSI file, the first byte choosing the options (bit 0 feet, bit 1 the mean of
// both faces, bit 2 a header line), written in every layout with the attributes.
// Checks what must hold whatever the input: every layout writes the points the
// csv layout writes, and stays well formed for its readers: csv rows of their
// fields, a GeoJSON document that is JSON (RFC 8259) with a feature a point, a
// LandXML document that is well-formed XML with a CgPoint a point, and a drawing
// of code and value lines whose layer names R12 takes.

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "convert_lines.h"
#include "points_converter.h"

namespace {

using kestrova::Conversion;

void Check(bool holds) {
  if (!holds) std::abort();
}

std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string_view::npos; at += what.size()) ++count;
  return count;
}

// A JSON reader that says whether a text is one JSON value and nothing else.
class Json {
public:
  explicit Json(std::string_view text) : m_text(text) {}
  bool Valid() {
    Blanks();
    if (!Value(0)) return false;
    Blanks();
    return m_at == m_text.size();
  }

private:
  void Blanks() {
    while (m_at < m_text.size() &&
           (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r')) {
      ++m_at;
    }
  }
  bool Take(char c) {
    Blanks();
    if (m_at >= m_text.size() || m_text[m_at] != c) return false;
    ++m_at;
    return true;
  }
  bool String() {
    if (!Take('"')) return false;
    while (m_at < m_text.size()) {
      const auto c = static_cast<unsigned char>(m_text[m_at++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (m_at >= m_text.size()) return false;
      const char escaped = m_text[m_at++];
      if (escaped == 'u') {
        for (int i = 0; i < 4; ++i) {
          if (m_at >= m_text.size() || !std::isxdigit(static_cast<unsigned char>(m_text[m_at++]))) return false;
        }
      } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }
  bool Number() {
    const std::size_t start = m_at;
    if (m_at < m_text.size() && m_text[m_at] == '-') ++m_at;
    const std::size_t digits = m_at;
    while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
    if (m_at == digits || (m_text[digits] == '0' && m_at - digits > 1)) return false;
    if (m_at < m_text.size() && m_text[m_at] == '.') {
      const std::size_t decimals = ++m_at;
      while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
      if (m_at == decimals) return false;
    }
    return m_at > start;
  }
  bool Value(int depth) {
    if (depth > 16) return false;
    Blanks();
    if (m_at >= m_text.size()) return false;
    const char c = m_text[m_at];
    if (c == '"') return String();
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++m_at;
      if (Take(close)) return true;
      do {
        if (c == '{' && !(String() && Take(':'))) return false;
        if (!Value(depth + 1)) return false;
      } while (Take(','));
      return Take(close);
    }
    for (const std::string_view word : {"true", "false", "null"}) {
      if (m_text.substr(m_at, word.size()) == word) {
        m_at += word.size();
        return true;
      }
    }
    return Number();
  }

  std::string_view m_text;
  std::size_t m_at = 0;
};

// Whether a text is well-formed XML as the LandXML layout writes it: a
// declaration, then elements whose tags nest, attribute values in double quotes,
// and text and values with "<" and "&" only as entity references.
bool WellFormedXml(std::string_view text) {
  const std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  if (!text.starts_with(declaration)) return false;
  std::vector<std::string_view> open;
  const auto entity = [&](std::size_t at) {
    for (const std::string_view name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
      if (text.substr(at, name.size()) == name) return true;
    }
    return false;
  };
  bool rootClosed = false;
  for (std::size_t at = declaration.size(); at < text.size();) {
    if (text[at] == '&' && !entity(at)) return false;
    if (text[at] != '<') {
      const auto c = static_cast<unsigned char>(text[at]);
      if (c < 0x20 && c != '\r' && c != '\n' && c != '\t') return false;
      if (rootClosed && c > ' ') return false;
      ++at;
      continue;
    }
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) return false;
    std::string_view tag = text.substr(at + 1, end - at - 1);
    at = end + 1;
    if (tag.starts_with('/')) {
      if (open.empty() || open.back() != tag.substr(1)) return false;
      open.pop_back();
      rootClosed = open.empty();
      continue;
    }
    if (rootClosed) return false;
    const bool empty = tag.ends_with('/');
    if (empty) tag.remove_suffix(1);
    const std::string_view name = tag.substr(0, tag.find(' '));
    // The attributes: name="value", value without '<', '"' or a bare '&'.
    for (std::size_t a = name.size(); a < tag.size();) {
      if (tag[a] == ' ') {
        ++a;
        continue;
      }
      const std::size_t equals = tag.find("=\"", a);
      if (equals == std::string_view::npos) return false;
      const std::size_t close = tag.find('"', equals + 2);
      if (close == std::string_view::npos) return false;
      const std::string_view value = tag.substr(equals + 2, close - equals - 2);
      if (value.find('<') != std::string_view::npos) return false;
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '&' && !entity(static_cast<std::size_t>(value.data() - text.data()) + i)) return false;
        if (static_cast<unsigned char>(value[i]) < 0x20) return false;
      }
      a = close + 1;
    }
    if (!empty) open.push_back(name);
  }
  return open.empty() && rootClosed;
}

// The fields of a comma-separated line as RFC 4180 reads them; false where its
// quotes are not well formed.
bool CsvFields(std::string_view line, std::size_t& fields) {
  fields = 1;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == ',') {
      ++fields;
    } else if (line[at] == '"') {
      for (++at;; ++at) {
        if (at >= line.size()) return false;
        if (line[at] != '"') continue;
        if (at + 1 < line.size() && line[at + 1] == '"') {
          ++at;
          continue;
        }
        if (at + 1 < line.size() && line[at + 1] != ',') return false;
        break;
      }
    }
  }
  return true;
}

std::string Convert(std::string_view text, Conversion conversion, std::uint8_t choice) {
  kestrova::ConvertOptions options;
  options.conversion = conversion;
  options.length = choice & 1 ? kestrova::MeasureUnit::Foot : kestrova::MeasureUnit::Metre;
  options.faces = choice & 2 ? kestrova::Faces::Mean : kestrova::Faces::Each;
  options.header = (choice & 4) != 0;
  options.attributes = true;
  options.crs = "4326";
  return kestrova::test::ConvertLines<kestrova::PointsConverter>(text, options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string csv = Convert(text, Conversion::PointsCsv, choice);
  std::size_t points = 0;
  for (std::size_t start = 0; start < csv.size();) {
    const std::size_t end = csv.find("\r\n", start);
    Check(end != std::string::npos);
    std::size_t fields = 0;
    Check(CsvFields(std::string_view(csv).substr(start, end - start), fields) && fields == 13);
    start = end + 2;
    ++points;
  }
  if (choice & 4) --points;  // the header
  for (const Conversion conversion : {Conversion::PointsPnezd, Conversion::PointsCass}) {
    const std::string rows = Convert(text, conversion, choice);
    Check(Count(rows, "\r\n") == points);
  }

  const std::string geojson = Convert(text, Conversion::PointsGeojson, choice);
  Check(Json(geojson).Valid());
  Check(Count(geojson, "{\"type\":\"Feature\",") == points);

  const std::string landxml = Convert(text, Conversion::PointsLandxml, choice);
  Check(WellFormedXml(landxml));
  Check(Count(landxml, "<CgPoint ") == points);

  // The drawing: a code line and a value line each, neither with a line end of
  // its own; each point a POINT, on a layer R12 takes.
  const std::string dxf = Convert(text, Conversion::PointsDxf, choice);
  Check(dxf.ends_with("0\r\nEOF\r\n"));
  std::size_t drawn = 0;
  std::string_view code;
  bool isCode = true;
  for (std::size_t start = 0; start < dxf.size(); isCode = !isCode) {
    const std::size_t end = dxf.find("\r\n", start);
    Check(end != std::string::npos);
    const std::string_view line = std::string_view(dxf).substr(start, end - start);
    Check(line.find_first_of("\r\n") == std::string_view::npos);
    start = end + 2;
    if (isCode) {
      Check(!line.empty() && line.find_first_not_of("0123456789") == std::string_view::npos);
      code = line;
      continue;
    }
    if (code == "0" && line == "POINT") ++drawn;
    if (code == "8") {
      Check(!line.empty() && line.size() <= 31 &&
            line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$-_") == std::string_view::npos);
    }
  }
  Check(isCode && drawn == points);
  return 0;
}
