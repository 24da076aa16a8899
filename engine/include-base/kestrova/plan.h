// The plan of a points conversion: every point it wrote, kept for a look at the
// survey (the dialog's plan view, the command line's SVG). Collected only when a
// caller asks for it, as it holds every point: compactly, about 90 bytes each.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kestrova/gsi_units.h"

namespace kestrova {

// A point of a plan. Read from a plan, its texts are views into the plan's own
// store, valid as long as the plan; given to a plan, they are copied.
struct PlanPoint {
  double easting = 0, northing = 0;  // for drawing
  std::string_view id, code;
  std::string_view eastingText, northingText, heightText;  // as written; the height empty when unknown
  bool station = false;
  std::int64_t from = -1;  // the index of the station point it was measured from; -1 for none
};

// Where a point of a plan lies and what it is, without its texts: what drawing
// needs of every point, read without unpacking them.
struct PlanPlace {
  double easting = 0, northing = 0;
  std::int64_t from = -1;
  bool station = false;
};

// The points of a plan in the order written, each a small record and its texts
// packed in large blocks: nothing is moved or doubled as the plan grows, so a
// million points take about 90 MB at most.
class PlanPoints {
public:
  class Iterator {
  public:
    using value_type = PlanPoint;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const PlanPoints* points, std::size_t at) : m_points(points), m_at(at) {}
    const PlanPoint operator*() const { return (*m_points)[m_at]; }
    Iterator& operator++() {
      ++m_at;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++m_at;
      return before;
    }
    bool operator==(const Iterator& other) const { return m_at == other.m_at; }

  private:
    const PlanPoints* m_points = nullptr;
    std::size_t m_at = 0;
  };

  PlanPoints() = default;
  PlanPoints(PlanPoints&&) noexcept = default;
  PlanPoints& operator=(PlanPoints&&) noexcept = default;
  PlanPoints(const PlanPoints&) = delete;  // the records point into the blocks
  PlanPoints& operator=(const PlanPoints&) = delete;

  // Adds a copy of the point and its texts.
  void push_back(const PlanPoint& point);
  // A copy, const so that a change to it cannot look like a change to the plan.
  const PlanPoint operator[](std::size_t index) const;
  const PlanPlace& Place(std::size_t index) const noexcept { return RecordAt(index).place; }
  std::size_t size() const noexcept { return m_size; }
  bool empty() const noexcept { return m_size == 0; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

private:
  struct Record {
    PlanPlace place;
    const char* texts;  // id, code, E, N and H, each after its length (see the .cpp)
  };
  static constexpr std::size_t kChunkRecords = 4096;  // a power of two: indexed by shifts
  const Record& RecordAt(std::size_t index) const noexcept {
    return m_chunks[index / kChunkRecords][index % kChunkRecords];
  }
  char* Room(std::size_t bytes);

  std::vector<std::unique_ptr<Record[]>> m_chunks;
  std::size_t m_size = 0;
  std::vector<std::unique_ptr<char[]>> m_blocks;
  char* m_free = nullptr;  // in the last block
  std::size_t m_left = 0;
};

struct Plan {
  MeasureUnit unit = MeasureUnit::Metre;  // of every coordinate
  PlanPoints points;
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
