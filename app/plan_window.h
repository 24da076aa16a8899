// The plan window: the plan view with its switches (ids, station lines, fit) and
// a status line that describes the point under the cursor. Its size and whether
// ids are shown are remembered.
#pragma once

#include <QDialog>

#include "kestrova/plan.h"

class PlanView;
class ProfileStore;
class QLabel;

class PlanWindow : public QDialog {
  Q_OBJECT
public:
  // `plan` must outlive the window; `title` names the data file.
  PlanWindow(const kestrova::Plan& plan, const QString& title, ProfileStore& profile, QWidget* parent = nullptr);
  PlanView& View() { return *m_view; }

protected:
  void done(int result) override;
  // A remembered size larger than the screen (another screen, another scale) is
  // fitted to it, title bar and frame included, and the window kept on it.
  void showEvent(QShowEvent* event) override;

private:
  ProfileStore& m_profile;
  PlanView* m_view;
  QLabel* m_status;
};
