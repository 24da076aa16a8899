#include <algorithm>
#include <cmath>

#include "kestrova/plan.h"

namespace kestrova {

PlanExtents ExtentsOf(const Plan& plan) {
  PlanExtents extents;
  for (const PlanPoint& point : plan.points) {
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
  double power = std::pow(10.0, std::floor(std::log10(longest)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * power <= longest) return step * power;
  }
  return power / 2;  // rounding put the power above `longest`
}

LabelPlaces::LabelPlaces(double width, double height) : m_width(width), m_height(height) {}

bool LabelPlaces::Take(double x, double y, double w, double h) {
  const auto first = [](double at, double size) { return static_cast<std::int64_t>(std::floor(at / size)); };
  const std::int64_t left = first(x, m_width), right = first(x + w, m_width);
  const std::int64_t top = first(y, m_height), bottom = first(y + h, m_height);
  const auto key = [](std::int64_t column, std::int64_t row) {
    return static_cast<std::uint64_t>(column) * 0x9e3779b97f4a7c15ull ^ static_cast<std::uint64_t>(row);
  };
  for (std::int64_t column = left; column <= right; ++column) {
    for (std::int64_t row = top; row <= bottom; ++row) {
      const auto cell = m_cells.find(key(column, row));
      if (cell == m_cells.end()) continue;
      for (const Box& box : cell->second) {
        if (x < box.x + box.w && box.x < x + w && y < box.y + box.h && box.y < y + h) return false;
      }
    }
  }
  for (std::int64_t column = left; column <= right; ++column) {
    for (std::int64_t row = top; row <= bottom; ++row) m_cells[key(column, row)].push_back({x, y, w, h});
  }
  return true;
}

}  // namespace kestrova
