// The About box: icon, name and version, OK.
#pragma once

#include <QDialog>

#include "resource.h"

class CAboutDlg : public QDialog {
  Q_OBJECT
public:
  enum { IDD = IDD_ABOUTBOX };

  explicit CAboutDlg(QWidget* parent = nullptr);
  int DoModal();
};
