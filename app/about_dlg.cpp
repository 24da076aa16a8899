#include "about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "dialog_template.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  const QHash<int, QWidget*> controls = BuildDialog(*this, AboutBoxTemplate());
  auto* icon = static_cast<QLabel*>(controls.value(IDR_MAINFRAME));
  icon->setPixmap(LoadIcon(IDR_MAINFRAME).pixmap(icon->size()));
  connect(static_cast<QPushButton*>(controls.value(IDOK)), &QPushButton::clicked, this, &QDialog::accept);
}

int CAboutDlg::DoModal() { return exec(); }
