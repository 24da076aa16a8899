/*
 * Builds the About box from its template, then fills in the two parts set at run time, the version
 * number and the picture.
 */
#include "about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "dialog_template.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  const QHash<int, QWidget*> controls = BuildDialog(*this, LoadDialogTemplate(IDD));
  // The version label's %1: the major and minor version of the build.
  auto* version = findChild<QLabel*>(QStringLiteral("IDC_VERSION"));
  version->setText(version->text().arg(QStringLiteral(KESTROVA_VERSION_MAJOR_MINOR)));
  auto* icon = ControlAs<QLabel>(controls.value(IDR_MAINFRAME));
  // BuildDialog has already given the label its template size, so the picture fits it.
  icon->setPixmap(LoadIcon(IDR_MAINFRAME).pixmap(icon->size()));
  connect(ControlAs<QPushButton>(controls.value(IDOK)), &QPushButton::clicked, this, &QDialog::accept);
}

int CAboutDlg::DoModal() { return exec(); }
