/*
 * Draws the plan and handles its mouse and keyboard input through one mapping: a scale and the
 * plan point at the widget's centre. Fit, zooming, drags and the arrow keys change that mapping
 * and request a repaint, and ToScreen turns it into pixels. Render and PointAt both go through
 * ToScreen, so a point is picked where it is drawn. A flag notes whether the mapping still comes
 * from Fit, so that a resize knows whether it may replace it.
 */
#include "plan_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "kestrova_rc.h"
#include "resource.h"

namespace {

constexpr double kMargin = 30;      // around the fitted points, in pixels
constexpr double kFooter = 24;      // below them as well, for the scale bar and the extents
constexpr double kMark = 4;         // a point's mark, in pixels
constexpr double kPickRadius = 6;   // how near the cursor a point is picked
constexpr double kZoomStep = 1.25;  // one wheel notch or key press
constexpr double kPanStep = 0.1;    // of the widget, per arrow key

const QColor kPointColour(0x1f, 0x3a, 0x93);
const QColor kStationColour(0xc0, 0x39, 0x2b);
const QColor kLineColour(0xa0, 0xa0, 0xa0);
const QColor kTextColour(0x20, 0x20, 0x20);

// Any unit other than Foot is labelled as metres.
QString UnitName(kestrova::MeasureUnit unit) {
  return unit == kestrova::MeasureUnit::Foot ? QStringLiteral("ft") : QStringLiteral("m");
}

}  // namespace

// The extents are taken once, here, while the points are read through the reference at each paint.
// A plan changed afterwards would be drawn with its new points but fitted and labelled with the
// old extents.
PlanView::PlanView(const kestrova::Plan& plan, QWidget* parent)
    : QWidget(parent), m_plan(plan), m_extents(kestrova::ExtentsOf(plan)) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, move events arrive only while a button is held, and hovering would describe
  // nothing.
  setMouseTracking(true);
  // Qt no longer clears the background before a paint, so Render has to fill the whole widget
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
}

void PlanView::SetIdsShown(bool shown) {
  m_ids = shown;
  update();
}

void PlanView::SetLinesShown(bool shown) {
  m_lines = shown;
  update();
}

// The tighter axis decides the scale. In a widget of 800 by 600 the points get 740 by 516 pixels;
// a span of 100 by 50 units allows 7.4 and 10.32 pixels per unit, and 7.4 is taken. An axis
// without a span gives HUGE_VAL and so never decides; with no span at all the scale is 1, which
// avoids a division by zero.
void PlanView::Fit() {
  const double spanE = m_extents.maxEasting - m_extents.minEasting;
  const double spanN = m_extents.maxNorthing - m_extents.minNorthing;
  const double width = std::max(1.0, this->width() - 2 * kMargin);
  const double height = std::max(1.0, this->height() - 2 * kMargin - kFooter);
  m_scale = spanE > 0 || spanN > 0
                ? std::min(spanE > 0 ? width / spanE : HUGE_VAL, spanN > 0 ? height / spanN : HUGE_VAL)
                : 1;
  // The centre northing is then lowered by half the footer, 12 pixels' worth of units, which moves
  // the points up by as much on the screen.
  m_centreE = (m_extents.minEasting + m_extents.maxEasting) / 2;
  // Centred in the area above the footer.
  m_centreN = (m_extents.minNorthing + m_extents.maxNorthing) / 2 - kFooter / 2 / m_scale;
  m_fitted = true;
  update();
}

void PlanView::ZoomAt(QPointF at, double factor) {
  // The plan point under `at` stays there.
  const double e = m_centreE + (at.x() - width() / 2.0) / m_scale;
  // Both coordinates must be worked out before the scale changes. With a width of 800, a centre of
  // 100 and a scale of 2, x = 600 is easting 200; at 2.5 the centre becomes 200 - 200 / 2.5 = 120,
  // which puts easting 200 at x = 600 again.
  const double n = m_centreN - (at.y() - height() / 2.0) / m_scale;
  // At either limit the scale stops changing, and the centre then works out to where it was.
  m_scale = std::clamp(m_scale * factor, 1e-9, 1e9);
  m_centreE = e - (at.x() - width() / 2.0) / m_scale;
  m_centreN = n + (at.y() - height() / 2.0) / m_scale;
  m_fitted = false;
  update();
}

// Screen y grows downwards and northing upwards, hence the minus sign in the second term.
QPointF PlanView::ToScreen(double easting, double northing) const {
  return {width() / 2.0 + (easting - m_centreE) * m_scale, height() / 2.0 - (northing - m_centreN) * m_scale};
}

// Compares squared distances over all points, so no root is needed. The limit is inclusive, and of
// points equally near the last one wins.
std::int64_t PlanView::PointAt(QPointF at) const {
  std::int64_t nearest = -1;
  double best = kPickRadius * kPickRadius;
  for (std::size_t i = 0; i < m_plan.points.size(); ++i) {
    const kestrova::PlanPlace& place = m_plan.points.Place(i);
    const QPointF p = ToScreen(place.easting, place.northing);
    const double dx = p.x() - at.x(), dy = p.y() - at.y();
    if (dx * dx + dy * dy <= best) {
      best = dx * dx + dy * dy;
      nearest = static_cast<std::int64_t>(i);
    }
  }
  return nearest;
}

QString PlanView::Describe(const kestrova::PlanPoint& point) const {
  const QString none = QStringLiteral("-");
  // All the values go into one arg call, which replaces the markers in a single pass; a "%1"
  // inside an id or code therefore stays as it is.
  return LoadString(point.station ? IDS_PLAN_STATION : IDS_PLAN_POINT)
      .arg(
          QString::fromLatin1(point.id.data(), static_cast<qsizetype>(point.id.size())),
          point.code.empty() ? none : QString::fromLatin1(point.code.data(), static_cast<qsizetype>(point.code.size())),
          QString::fromLatin1(point.eastingText.data(), static_cast<qsizetype>(point.eastingText.size())),
          QString::fromLatin1(point.northingText.data(), static_cast<qsizetype>(point.northingText.size())),
          point.heightText.empty()
              ? none
              : QString::fromLatin1(point.heightText.data(), static_cast<qsizetype>(point.heightText.size())),
          UnitName(m_plan.unit));
}

void PlanView::Render(QPainter& painter) const {
  const QRectF area = rect();
  painter.fillRect(area, Qt::white);
  // Eight pixels wider than the widget on each side, so that a mark or triangle centred just
  // outside still shows the part that reaches in.
  const QRectF visible = area.adjusted(-kMark * 2, -kMark * 2, kMark * 2, kMark * 2);
  const auto& points = m_plan.points;
  if (m_lines) {
    // Whole pixels: the raster engine draws them far faster than fractional lines.
    std::vector<QLine> lines;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const kestrova::PlanPlace& point = points.Place(i);
      // A negative index means that no station is recorded for the point; otherwise it is an index
      // into the same points.
      if (point.from < 0) continue;
      const kestrova::PlanPlace& station = points.Place(static_cast<std::size_t>(point.from));
      const QLineF line(ToScreen(station.easting, station.northing), ToScreen(point.easting, point.northing));
      if (QRectF(line.p1(), line.p2()).normalized().intersects(visible)) lines.push_back(line.toLine());
    }
    painter.setPen(QPen(kLineColour, 0));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  }
  // Marks in one call: the only part that grows with the file.
  std::vector<QRectF> marks;
  std::vector<std::size_t> shown;  // the visible points, for their ids
  for (std::size_t i = 0; i < points.size(); ++i) {
    const kestrova::PlanPlace& place = points.Place(i);
    const QPointF at = ToScreen(place.easting, place.northing);
    if (!visible.contains(at)) continue;
    shown.push_back(i);
    // Stations stay in the list for their triangles and ids but get no square.
    if (!place.station) marks.emplace_back(at.x() - kMark / 2, at.y() - kMark / 2, kMark, kMark);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPointColour);
  painter.drawRects(marks.data(), static_cast<int>(marks.size()));
  painter.setBrush(kStationColour);
  // A second pass after the squares, so that triangles lie on top of them.
  for (const std::size_t i : shown) {
    const kestrova::PlanPlace& place = points.Place(i);
    if (!place.station) continue;
    const QPointF at = ToScreen(place.easting, place.northing);
    const QPointF triangle[] = {at + QPointF(0, -7), at + QPointF(-6, 4), at + QPointF(6, 4)};
    painter.drawPolygon(triangle, 3);
  }
  // Text is drawn with the pen, which was switched off for the marks.
  painter.setPen(kTextColour);
  const QFontMetricsF metrics(painter.font());
  if (m_ids) {
    // Measured only once placed: the width of a digit stands for every character.
    const double charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    kestrova::LabelPlaces places(charWidth * 6, metrics.height(), area.width(), area.height());
    for (const std::size_t i : shown) {
      const kestrova::PlanPoint point = points[i];
      const std::string_view id = point.id;
      if (id.empty()) continue;
      const QPointF at = ToScreen(point.easting, point.northing) + QPointF(kMark, -kMark / 2);
      // The box starts at its top edge while drawText takes the baseline, hence the ascent. An id
      // of five characters asks for five digit widths; a refused one is left out.
      if (!places.Take(at.x(), at.y() - metrics.ascent(), charWidth * static_cast<double>(id.size()),
                       metrics.height())) {
        continue;
      }
      painter.drawText(at, QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size())));
    }
  }
  // The north arrow, top right.
  const QPointF tip(area.right() - 24, 14);
  const QPointF arrow[] = {tip, tip + QPointF(-8, 22), tip + QPointF(0, 16), tip + QPointF(8, 22)};
  painter.setBrush(kTextColour);
  painter.drawPolygon(arrow, 4);
  painter.drawText(QRectF(tip.x() - 10, tip.y() + 24, 20, metrics.height()), Qt::AlignCenter, QStringLiteral("N"));
  // The scale bar, bottom left: at most a quarter of the width.
  const double length = kestrova::ScaleBarLength(std::max(area.width() / 4 / m_scale, 1e-9));
  // The length is in plan units and becomes pixels here: 100 units at a scale of 2 end the bar at
  // 12 + 200 = 212.
  const double barEnd = 12 + length * m_scale, barY = area.bottom() - 12;
  painter.setPen(QPen(kTextColour, 1.5));
  painter.drawLine(QPointF(12, barY), QPointF(barEnd, barY));
  painter.drawLine(QPointF(12, barY - 5), QPointF(12, barY + 0));
  painter.drawLine(QPointF(barEnd, barY - 5), QPointF(barEnd, barY + 0));
  painter.drawText(QPointF(12, barY - 8), QStringLiteral("%1 %2").arg(length).arg(UnitName(m_plan.unit)));
  // The extents, bottom right.
  if (!m_extents.empty) {
    painter.drawText(area.adjusted(0, 0, -8, -6), Qt::AlignRight | Qt::AlignBottom,
                     LoadString(IDS_PLAN_EXTENTS)
                         .arg(m_extents.minEasting, 0, 'f', 3)
                         .arg(m_extents.maxEasting, 0, 'f', 3)
                         .arg(m_extents.minNorthing, 0, 'f', 3)
                         .arg(m_extents.maxNorthing, 0, 'f', 3)
                         .arg(UnitName(m_plan.unit)));
  }
}

void PlanView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter);
}

void PlanView::resizeEvent(QResizeEvent*) {
  // A scale of 1 also counts as not yet fitted, which makes the first resize fit the plan. At
  // other scales a view that was moved keeps its centre and scale.
  if (m_fitted || m_scale == 1) Fit();
}

void PlanView::wheelEvent(QWheelEvent* event) {
  // One notch is 120 units of angle. The power lets partial steps add up: two of 60 zoom as much
  // as one of 120, and -120 gives 1 / 1.25 = 0.8.
  ZoomAt(event->position(), std::pow(kZoomStep, event->angleDelta().y() / 120.0));
  event->accept();
}

void PlanView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_dragging = true;
  m_dragFrom = event->position();
  setCursor(Qt::ClosedHandCursor);
}

void PlanView::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) {
    const QPointF moved = event->position() - m_dragFrom;
    // Moved on with each event, so every step covers only the distance since the last one. At a
    // scale of 2, dragging 50 pixels to the right lowers the centre easting by 25.
    m_dragFrom = event->position();
    m_centreE -= moved.x() / m_scale;
    m_centreN += moved.y() / m_scale;
    m_fitted = false;
    update();
    return;
  }
  const std::int64_t hovered = PointAt(event->position());
  const QString description = hovered < 0 ? QString() : Describe(m_plan.points[static_cast<std::size_t>(hovered)]);
  if (description.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPosition().toPoint(), description, this);
  }
  // Sent on every move without a drag, also when the description is empty, so that a listener can
  // clear its text.
  emit PointHovered(description);
}

void PlanView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  m_dragging = false;
  unsetCursor();
}

void PlanView::keyPressEvent(QKeyEvent* event) {
  const QPointF centre(width() / 2.0, height() / 2.0);
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: ZoomAt(centre, kZoomStep); break;
    case Qt::Key_Minus: ZoomAt(centre, 1 / kZoomStep); break;
    // The arrows move the view, not the plan: at 800 pixels and a scale of 2, one press shifts the
    // centre by 80 pixels, or 40 units.
    case Qt::Key_Left: m_centreE -= kPanStep * width() / m_scale; break;
    case Qt::Key_Right: m_centreE += kPanStep * width() / m_scale; break;
    case Qt::Key_Up: m_centreN += kPanStep * height() / m_scale; break;
    case Qt::Key_Down: m_centreN -= kPanStep * height() / m_scale; break;
    case Qt::Key_F:
    // Returns at once, as the code after the switch would clear the flag that Fit has just set.
    case Qt::Key_Home: Fit(); return;
    // Other keys go to the base class, so that the window can still act on them.
    default: QWidget::keyPressEvent(event); return;
  }
  m_fitted = false;
  update();
}
