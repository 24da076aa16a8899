/*
 * Draws a plan as SVG text: one scale fits the points into the drawing, two lambdas turn eastings
 * and northings into pixels, and the groups are appended in painting order, from the background
 * over lines and points to ids, north arrow and scale bar. Later groups cover earlier ones. The
 * optional callback runs after each line, point and id and once at the end, where a caller can
 * move the text out of `out`; nothing here looks back at text appended before.
 */
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "kestrova/plan.h"
#include "markup_text.h"

namespace kestrova {
namespace {

constexpr double kLongSide = 1000;  // of the drawing, in pixels
constexpr double kShortestSide = 300;
constexpr double kMargin = 40;  // around the points
constexpr double kFooter = 50;  // below them as well, for the scale bar and the extents
constexpr double kFontSize = 11;

// Appends the formatted text whole, however long its numbers make it.
void AppendFormat(std::string& out, const char* format, auto... values) {
  // The first call measures without writing. A negative size is a formatting error, and nothing is
  // appended then.
  const int size = std::snprintf(nullptr, 0, format, values...);
  if (size <= 0) return;
  const std::size_t start = out.size();
  // The one byte more is for the null that snprintf writes at the end; the last resize cuts it off
  // again.
  out.resize(start + static_cast<std::size_t>(size) + 1);
  std::snprintf(out.data() + start, static_cast<std::size_t>(size) + 1, format, values...);
  out.resize(start + static_cast<std::size_t>(size));
}

// Any unit other than Foot is labelled as metres.
const char* UnitName(MeasureUnit unit) { return unit == MeasureUnit::Foot ? "ft" : "m"; }

}  // namespace

void AppendPlanSvg(const Plan& plan, bool lines, std::string& out, const std::function<void()>& spill) {
  const PlanExtents extents = ExtentsOf(plan);
  const double spanE = extents.empty ? 0 : extents.maxEasting - extents.minEasting;
  const double spanN = extents.empty ? 0 : extents.maxNorthing - extents.minNorthing;
  // North up, as wide as the points are: the longer side gets kLongSide pixels.
  const double longest = std::max(spanE, spanN);
  // Both axes share one scale, so shapes keep their proportions. Points 500 wide and 200 high give
  // 920 / 500 = 1.84, a width of 1000 and a height of 368 + 80 + 50 = 498. A single point has no
  // span, and the 1 avoids a division by zero.
  const double scale = longest > 0 ? (kLongSide - 2 * kMargin) / longest : 1;
  // Points on one north-south line have no width; the minimum keeps the drawing 300 pixels wide,
  // and `left` then puts them in its middle.
  const double width = std::max(kShortestSide, spanE * scale + 2 * kMargin);
  const double height = std::max(kShortestSide, spanN * scale + 2 * kMargin + kFooter);
  // The points centred in the drawing, above the footer.
  const double left = (width - spanE * scale) / 2, top = (height - kFooter - spanN * scale) / 2;
  const auto x = [&](const auto& p) { return left + (p.easting - extents.minEasting) * scale; };
  // SVG's y grows downwards, so the northing is taken from the largest one to put north at the
  // top.
  const auto y = [&](const auto& p) { return top + (extents.maxNorthing - p.northing) * scale; };

  // Calling an empty std::function would throw, so a missing callback is skipped.
  const auto written = [&spill] {
    if (spill) spill();
  };
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  AppendFormat(out,
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" "
               "font-family=\"sans-serif\" font-size=\"%.0f\">\n",
               width, height, width, height, kFontSize);
  out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  if (lines) {
    out += "<g id=\"lines\" stroke=\"#a0a0a0\" stroke-width=\"0.6\">\n";
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
      const PlanPlace& point = plan.points.Place(i);
      // A negative `from` names no station. It is tested before the cast, which would turn it into
      // a huge index; other values are indices into the same points.
      if (point.from < 0) continue;
      const PlanPlace& station = plan.points.Place(static_cast<std::size_t>(point.from));
      AppendFormat(out, "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>\n", x(station), y(station), x(point),
                   y(point));
      written();
    }
    out += "</g>\n";
  }
  out += "<g id=\"points\">\n";
  for (const PlanPoint& point : plan.points) {
    const double px = x(point), py = y(point);
    if (point.station) {
      // The triangle's corners lie about 6 pixels from the point, so its centre is the point
      // itself.
      AppendFormat(out, "<polygon class=\"station\" fill=\"#c0392b\" points=\"%.2f,%.2f %.2f,%.2f %.2f,%.2f\">", px,
                   py - 6, px - 5.2, py + 3, px + 5.2, py + 3);
    } else {
      // Both shapes are left open here so that the title becomes their child, which browsers show
      // as a tooltip; the closing tag below must follow the same choice of shape.
      AppendFormat(out, "<circle class=\"point\" fill=\"#1f3a93\" cx=\"%.2f\" cy=\"%.2f\" r=\"2.5\">", px, py);
    }
    out += "<title>";
    AppendXmlText(out, point.id);
    if (!point.code.empty()) {
      out += " (";
      AppendXmlText(out, point.code);
      out += ')';
    }
    // The coordinates are shown as their stored texts, not formatted anew from the numbers used
    // for drawing.
    out += ": E ";
    AppendXmlText(out, point.eastingText);
    out += ", N ";
    AppendXmlText(out, point.northingText);
    if (!point.heightText.empty()) {
      out += ", H ";
      AppendXmlText(out, point.heightText);
    }
    out += point.station ? "</title></polygon>\n" : "</title></circle>\n";
    written();
  }
  out += "</g>\n<g id=\"ids\" fill=\"#202020\">\n";
  // A cell is about the size of a label, so a label touches few cells: an id of 8 characters is
  // taken as 0.62 * 11 * 8 = 54.56 pixels wide.
  LabelPlaces places(60, kFontSize + 2, width, height);
  for (const PlanPoint& point : plan.points) {
    const double labelX = x(point) + 5, labelY = y(point) - 3;
    // An estimate from the number of bytes, as no font is measured here; letters of several bytes
    // make the box wider than the text.
    const double labelWidth = 0.62 * kFontSize * static_cast<double>(point.id.size());
    // The earlier point keeps its label where two would overlap; the other id can still be read in
    // its point's title. A text's y is its baseline, so the box starts one font size above it.
    // Empty ids are sorted out first and take no place.
    if (point.id.empty() || !places.Take(labelX, labelY - kFontSize, labelWidth, kFontSize)) continue;
    AppendFormat(out, "<text x=\"%.2f\" y=\"%.2f\">", labelX, labelY);
    AppendXmlText(out, point.id);
    out += "</text>\n";
    written();
  }
  out += "</g>\n";
  // The north arrow in the top right corner.
  AppendFormat(out,
               "<g id=\"north\" fill=\"#202020\"><polygon points=\"%.0f,20 %.0f,44 %.0f,38 %.0f,44\"/>"
               "<text x=\"%.0f\" y=\"58\" text-anchor=\"middle\">N</text></g>\n",
               width - 30, width - 38, width - 30, width - 22, width - 30);
  // The scale bar in the bottom left corner: at most a quarter of the width.
  if (!extents.empty) {
    // A quarter of the width in plan units: with a width of 1000 and a scale of 1.84 it is about
    // 135.9, so the bar stands for 100 and is 184 pixels long. The lower bound keeps the value
    // above 0 for the logarithm.
    const double length = ScaleBarLength(std::max(width / 4 / scale, 1e-9));
    AppendFormat(
        out,
        "<g id=\"scale\" stroke=\"#202020\" stroke-width=\"1.5\"><line x1=\"20\" y1=\"%.0f\" x2=\"%.2f\" "
        "y2=\"%.0f\"/><line x1=\"20\" y1=\"%.0f\" x2=\"20\" y2=\"%.0f\"/><line x1=\"%.2f\" y1=\"%.0f\" "
        "x2=\"%.2f\" y2=\"%.0f\"/><text x=\"20\" y=\"%.0f\" stroke=\"none\" fill=\"#202020\">%g %s</text></g>\n",
        height - 20, 20 + length * scale, height - 20, height - 25, height - 15, 20 + length * scale, height - 25,
        20 + length * scale, height - 15, height - 30, length, UnitName(plan.unit));
    AppendFormat(out,
                 "<text id=\"extents\" x=\"%.0f\" y=\"%.0f\" text-anchor=\"end\" fill=\"#505050\">E %.3f to %.3f, "
                 "N %.3f to %.3f %s</text>\n",
                 width - 10, height - 10, extents.minEasting, extents.maxEasting, extents.minNorthing,
                 extents.maxNorthing, UnitName(plan.unit));
  }
  out += "</svg>\n";
  // Hands over what follows the last id, and the whole drawing when the plan has no points.
  written();
}

// Passes no callback, so the whole drawing gathers in memory.
std::string PlanSvg(const Plan& plan, bool lines) {
  std::string out;
  AppendPlanSvg(plan, lines, out);
  return out;
}

}  // namespace kestrova
