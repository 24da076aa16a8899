#include <QApplication>

#include "desktop.h"
#include "dialog_template.h"
#include "kestrova/opened_file.h"
#include "kestrova_app.h"
#include "resource.h"

int main(int argc, char** argv) {
  kestrova::RemoveTemporaryFilesOnSignals();
  QApplication application(argc, argv);
  QApplication::setWindowIcon(LoadIcon(IDR_MAINFRAME));
  SystemDesktop desktop;
  CKestrovaApp theApp(desktop);
  theApp.InitInstance();
  return 0;
}
