// The start-up floor of a Qt Widgets program under the same Qt, linked the same way:
// the least dialog a program shows (a line of text and a button, which load the
// fonts and the style), of the window type kestrova.exe uses, shown at once.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QDialog dialog(nullptr, AppWindowType());
  dialog.setWindowTitle(QStringLiteral("Least Qt dialog"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("GSI file:"), &dialog));
  layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
  dialog.show();
  return application.exec();
}
