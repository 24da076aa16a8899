// The plan of a points conversion: every point it wrote, kept for a look at the
// survey (the dialog's plan view, the command line's SVG). Collected only when a
// caller asks for it, as it holds every point.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kestrova/gsi_units.h"

namespace kestrova {

struct PlanPoint {
  double easting = 0, northing = 0;  // for drawing
  std::string id, code;
  std::string eastingText, northingText, heightText;  // as written; the height empty when unknown
  bool station = false;
  std::int64_t from = -1;  // the index of the station point it was measured from; -1 for none
};

struct Plan {
  MeasureUnit unit = MeasureUnit::Metre;  // of every coordinate
  std::vector<PlanPoint> points;
};

// The smallest rectangle holding every point; `empty` when there is none.
struct PlanExtents {
  double minEasting = 0, minNorthing = 0, maxEasting = 0, maxNorthing = 0;
  bool empty = true;
};
PlanExtents ExtentsOf(const Plan& plan);

// The length a scale bar shows: the largest 1, 2 or 5 times a power of ten that
// is not above `longest` (which is above 0).
double ScaleBarLength(double longest);

// Which labels of a drawing are shown: each is placed where it overlaps no label
// placed before, else hidden. Boxes are in drawing units, y down or up alike.
class LabelPlaces {
public:
  // `cellWidth` and `cellHeight`: of a typical label; `width` and `height`: of
  // the drawing, from 0 (a label beyond it is in its edge cells).
  LabelPlaces(double cellWidth, double cellHeight, double width, double height);
  // Whether the box at (x, y) of size (w, h) is free; it is taken when it is.
  bool Take(double x, double y, double w, double h);

private:
  struct Box {
    double x, y, w, h;
  };
  std::size_t Column(double x) const;
  std::size_t Row(double y) const;

  double m_cellWidth, m_cellHeight;
  std::size_t m_columns, m_rows;
  std::vector<std::vector<std::uint32_t>> m_cells;  // the boxes that touch each cell, row by row
  std::vector<Box> m_boxes;
};

// The plan as an SVG document: north up, one element per point (a circle, a
// triangle for a station) with its id as a title, the ids that do not overlap,
// lines from each station to the points measured from it when `lines` is set, a
// north arrow, a scale bar in the plan's unit and the extents in a corner.
std::string PlanSvg(const Plan& plan, bool lines);
// The same document appended to `out` element by element: `spill`, called after
// each, may take what `out` holds (a writer's buffer), so that the document is
// never whole in memory.
void AppendPlanSvg(const Plan& plan, bool lines, std::string& out, const std::function<void()>& spill = {});

}  // namespace kestrova
