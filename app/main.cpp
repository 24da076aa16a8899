#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "command_line.h"
#include "desktop.h"
#include "dialog_template.h"
#include "display_language.h"
#include "kestrova/conversion_run.h"
#include "kestrova_app.h"
#include "platform.h"
#include "resource.h"

int main(int argc, char** argv) {
  kestrova::ReserveStandardStreams();  // Qt's messages never go into a data file
  kestrova::RemoveTemporaryFilesOnSignals();
  // --help and --version are answered, not taken for a GSI file's name, and need
  // no display. The words looked for are ASCII, whatever the code page of argv.
  QStringList words;
  for (int i = 0; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
  if (const std::optional<QString> answer = CommandLineAnswer(words)) {
    ShowCommandLineAnswer(*answer);
    return 0;
  }
  QApplication application(argc, argv);
  QApplication::setWindowIcon(LoadIcon(IDR_MAINFRAME));
  QStringList arguments = QApplication::arguments();
  const QString forced = TakeLanguageOption(arguments);
  InstallUiLanguage(application, ChooseUiLanguage(forced, QLocale::system().uiLanguages()));
  SystemDesktop desktop;
  CKestrovaApp theApp(desktop);
  // One argument is a GSI file to convert; anything else starts the dialog as usual.
  if (arguments.size() == 2) {
    theApp.SetStartFile(QFileInfo(arguments[1]).absoluteFilePath());
  }
  theApp.InitInstance();
  return 0;
}
