/*
 * Measures a plan and keeps its labels apart: the bounding box of the points, a round length for a
 * scale bar, and a grid that tells whether a label's box is still free. The grid's cells hold
 * indices into one list of accepted boxes, so the answer of Take depends on the order of the calls
 * before it.
 */
#include <algorithm>
#include <cmath>

#include "kestrova/plan.h"

namespace kestrova {

PlanExtents ExtentsOf(const Plan& plan) {
  PlanExtents extents;
  for (std::size_t i = 0; i < plan.points.size(); ++i) {
    const PlanPlace& point = plan.points.Place(i);
    // The first point becomes both corners and clears `empty`, so that the comparisons below start
    // from a real coordinate.
    if (extents.empty) {
      extents = {point.easting, point.northing, point.easting, point.northing, false};
      continue;
    }
    extents.minEasting = std::min(extents.minEasting, point.easting);
    extents.maxEasting = std::max(extents.maxEasting, point.easting);
    extents.minNorthing = std::min(extents.minNorthing, point.northing);
    extents.maxNorthing = std::max(extents.maxNorthing, point.northing);
  }
  return extents;
}

double ScaleBarLength(double longest) {
  // `longest` must be above 0 for its logarithm to be finite. For 180 the power is 100: 500 and
  // 200 are too long, so 100 is returned; for 0.07 it is 0.01, and 0.05 is returned.
  double power = std::pow(10.0, std::floor(std::log10(longest)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * power <= longest) return step * power;
  }
  return power / 2;  // rounding put the power above `longest`
}

LabelPlaces::LabelPlaces(double cellWidth, double cellHeight, double width, double height)
    : m_cellWidth(cellWidth),
      m_cellHeight(cellHeight),
      m_columns(static_cast<std::size_t>(std::clamp(width / cellWidth, 0.0, 4096.0)) + 1),
      m_rows(static_cast<std::size_t>(std::clamp(height / cellHeight, 0.0, 4096.0)) + 1),
      m_cells(m_columns * m_rows) {}

// A position outside the drawing falls into an edge cell, so boxes out there are still compared
// with each other.
std::size_t LabelPlaces::Column(double x) const {
  return static_cast<std::size_t>(std::clamp(x / m_cellWidth, 0.0, static_cast<double>(m_columns - 1)));
}

std::size_t LabelPlaces::Row(double y) const {
  return static_cast<std::size_t>(std::clamp(y / m_cellHeight, 0.0, static_cast<double>(m_rows - 1)));
}

bool LabelPlaces::Take(double x, double y, double w, double h) {
  const std::size_t left = Column(x), right = Column(x + w), top = Row(y), bottom = Row(y + h);
  for (std::size_t row = top; row <= bottom; ++row) {
    for (std::size_t column = left; column <= right; ++column) {
      // Overlapping boxes share at least one cell, so looking through the new box's own cells is
      // enough. The comparisons are strict: boxes that merely touch both fit.
      for (const std::uint32_t index : m_cells[row * m_columns + column]) {
        const Box& box = m_boxes[index];
        if (x < box.x + box.w && box.x < x + w && y < box.y + box.h && box.y < y + h) return false;
      }
    }
  }
  const auto index = static_cast<std::uint32_t>(m_boxes.size());
  m_boxes.push_back({x, y, w, h});
  for (std::size_t row = top; row <= bottom; ++row) {
    for (std::size_t column = left; column <= right; ++column) m_cells[row * m_columns + column].push_back(index);
  }
  return true;
}

}  // namespace kestrova
