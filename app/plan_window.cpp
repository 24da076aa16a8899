/*
 * Builds the dialog around a PlanView and connects the two: the check boxes and the button drive
 * the view's slots, and the view's hover signal fills the status line. The constructor reads the
 * stored size and the ids switch, showEvent trims the size to the screen, and done writes both
 * back. The station lines switch is not stored and starts off.
 */
#include "plan_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "kestrova_rc.h"
#include "plan_view.h"
#include "profile_store.h"
#include "resource.h"

namespace {

const QString kPlanSection = QStringLiteral("Plan");
const QString kWidthEntry = QStringLiteral("Width");  // of the window, in device-independent pixels
const QString kHeightEntry = QStringLiteral("Height");
const QString kIdsEntry = QStringLiteral("Ids");  // 1: ids shown

}  // namespace

PlanWindow::PlanWindow(const kestrova::Plan& plan, const QString& title, ProfileStore& profile, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_view(new PlanView(plan, this)), m_status(new QLabel(this)) {
  setWindowTitle(LoadString(IDS_PLAN_TITLE).arg(title));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  auto* ids = new QCheckBox(LoadString(IDS_PLAN_SHOW_IDS), this);
  auto* lines = new QCheckBox(LoadString(IDS_PLAN_SHOW_LINES), this);
  auto* fit = new QPushButton(LoadString(IDS_PLAN_FIT), this);
  // Otherwise Enter in the dialog could press this button.
  fit->setAutoDefault(false);
  ids->setChecked(profile.GetProfileInt(kPlanSection, kIdsEntry, 1) != 0);
  // Set by hand because the box is checked before its signal is connected.
  m_view->SetIdsShown(ids->isChecked());
  connect(ids, &QCheckBox::toggled, m_view, &PlanView::SetIdsShown);
  connect(lines, &QCheckBox::toggled, m_view, &PlanView::SetLinesShown);
  connect(fit, &QPushButton::clicked, m_view, &PlanView::Fit);
  connect(m_view, &PlanView::PointHovered, this, [this](const QString& description) {
    m_status->setText(description.isEmpty() ? LoadString(IDS_PLAN_HINT) : description);
  });
  m_status->setText(LoadString(IDS_PLAN_HINT));
  m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* switches = new QHBoxLayout;
  switches->addWidget(ids);
  switches->addWidget(lines);
  switches->addStretch();
  switches->addWidget(fit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(switches);
  layout->addWidget(m_view, 1);
  layout->addWidget(m_status);
  // The lower limits of 400 by 300 also hold for a stored size that is smaller.
  resize(std::max(400, profile.GetProfileInt(kPlanSection, kWidthEntry, 800)),
         std::max(300, profile.GetProfileInt(kPlanSection, kHeightEntry, 600)));
  // The zoom and arrow keys then work without a click on the plan first.
  m_view->setFocus();
}

void PlanWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QScreen* const shown = screen();
  if (!shown) return;
  const QRect available = shown->availableGeometry();
  const QSize frame = frameGeometry().size() - size();
  const QSize fitted = size().boundedTo(available.size() - frame);
  if (fitted != size()) resize(fitted);
  // Read again after the resize. The right edge of a QRect is left + width - 1, hence the + 1
  // below: with a screen from 0 to 1365 and a window 802 wide, the largest left is 564. The inner
  // max keeps the clamp's range valid when the window is wider or higher than the screen, and its
  // top left corner then wins.
  const QRect outer = frameGeometry();
  const int x =
      std::clamp(outer.left(), available.left(), std::max(available.left(), available.right() - outer.width() + 1));
  const int y =
      std::clamp(outer.top(), available.top(), std::max(available.top(), available.bottom() - outer.height() + 1));
  if (x != outer.left() || y != outer.top()) move(x, y);
}

// Accepting and rejecting both end here, so the settings are stored either way.
void PlanWindow::done(int result) {
  m_profile.WriteProfileInt(kPlanSection, kWidthEntry, width());
  m_profile.WriteProfileInt(kPlanSection, kHeightEntry, height());
  m_profile.WriteProfileInt(kPlanSection, kIdsEntry, m_view->IdsShown() ? 1 : 0);
  QDialog::done(result);
}
