// The plan of a points conversion drawn in a widget: points as small marks with
// their ids (hidden where they would overlap), stations as triangles, lines from
// each station to the points measured from it on request, a north arrow, a scale
// bar in the plan's unit and the extents in a corner. The wheel zooms around the
// cursor, a drag pans; the keyboard does both (+, -, arrows, F to fit).
#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

#include "kestrova/plan.h"

class PlanView : public QWidget {
  Q_OBJECT
public:
  // `plan` must outlive the view.
  explicit PlanView(const kestrova::Plan& plan, QWidget* parent = nullptr);

  void SetIdsShown(bool shown);
  void SetLinesShown(bool shown);
  bool IdsShown() const { return m_ids; }
  bool LinesShown() const { return m_lines; }
  // Shows every point, centred.
  void Fit();
  // Zooms by `factor` keeping the plan point under `at` (widget coordinates) in place.
  void ZoomAt(QPointF at, double factor);
  // Draws the whole plan into a painter's device: for the view and for tests.
  void Render(QPainter& painter) const;
  // The point nearest to `at` within a few pixels, or -1.
  std::int64_t PointAt(QPointF at) const;
  // Where a point of the plan is drawn.
  QPointF ToScreen(double easting, double northing) const;

signals:
  // The point under the cursor, described; empty when there is none.
  void PointHovered(const QString& description);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QString Describe(const kestrova::PlanPoint& point) const;

  const kestrova::Plan& m_plan;
  kestrova::PlanExtents m_extents;
  double m_scale = 1;                   // pixels per unit of the plan
  double m_centreE = 0, m_centreN = 0;  // the plan point at the widget's centre
  bool m_fitted = false;                // fitted since the last resize while nothing moved it
  bool m_ids = true;
  bool m_lines = false;
  bool m_dragging = false;
  QPointF m_dragFrom;
};
