// The DXF layout of the points conversion: an AutoCAD R12 (AC1009) drawing with
// each point a POINT at (E, N, H) on layer POINTS (no Z where the height is
// unknown), its id a TEXT beside it on POINT_IDS and its code one below on
// POINT_CODES. The header's extents are known only at the end: Begin writes a
// fixed-width placeholder (the values of an empty drawing), and ExtentsText is
// written over it once all points are in. Nothing here throws but std::bad_alloc.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "point_layouts.h"

namespace kestrova {

class DxfDrawing {
public:
  // The header, the tables and the start of the entities.
  void Begin(std::string& out);
  // One point; its height is unknown where its text is empty.
  void Add(const PointText& point, std::string& out);
  void End(std::string& out);

  // Where the extents stand, counted from the first byte Begin wrote, and the text
  // to write there: as long as the placeholder.
  std::uint64_t ExtentsOffset() const { return m_extentsOffset; }
  std::string ExtentsText() const;
  bool Empty() const { return m_points == 0; }

private:
  std::uint64_t m_extentsOffset = 0;
  std::uint64_t m_points = 0;
  double m_min[3] = {0, 0, 0}, m_max[3] = {0, 0, 0};
  bool m_anyHeight = false;
};

}  // namespace kestrova
