// Ids and codes as text of the documents GIS and CAD programs read (SVG and
// LandXML, GeoJSON). GSI ids and codes are ASCII: any other byte is shown as
// U+FFFD, so that the document is always well-formed UTF-8. Nothing here throws
// but std::bad_alloc.
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

inline constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";

// As XML character data or an attribute's value in double quotes.
inline void AppendXmlText(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (c >= 0x20 && c < 0x7f) {
          out += c;
        } else {
          out += kReplacementCharacter;
        }
    }
  }
}

// As a JSON string, its quotes included.
inline void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c >= 0x20 && c < 0x7f) {
      out += c;
    } else {
      out += kReplacementCharacter;
    }
  }
  out += '"';
}

}  // namespace kestrova
