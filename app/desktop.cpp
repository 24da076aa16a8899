/*
 * Runs the file choosers, messages and questions as modal Qt dialogs. The open and save choosers
 * share Choose, which differs for them only in the accept mode, and the Yes/No question goes
 * through Ask. Each dialog lives on the stack for one call, so no state is kept between calls.
 */
#include "desktop.h"

#include <QPushButton>

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>

#include "chooser_record.h"
#include "kestrova_rc.h"
#include "platform.h"

// Texts and patterns alternate: "GSI文件(*.gsi)|*.gsi||" splits into text, pattern and two empty
// parts, and the empty text at i = 2 ends the loop. A text without a closing parenthesis gets its
// patterns added: "Data|*.a;*.b|" becomes "Data (*.a *.b)".
QString QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the parentheses at the end of the text.
    filters << (parts[i].endsWith(QLatin1Char(')')) ? parts[i]
                                                    : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

namespace {

std::optional<QString> Choose(QWidget* parent, const FileChooser& chooser, QFileDialog::AcceptMode mode) {
  const ChooserRecordKept kept;  // goes after the dialog, which writes the record as it goes
  QFileDialog dialog(parent, chooser.title, LastUsedFolder());
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QtNameFilters(chooser.filter));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> SystemDesktop::ChooseOpenFile(QWidget* parent, const FileChooser& chooser) {
  return Choose(parent, chooser, QFileDialog::AcceptOpen);
}

std::optional<QString> SystemDesktop::ChooseSaveFile(QWidget* parent, const FileChooser& chooser) {
  return Choose(parent, chooser, QFileDialog::AcceptSave);
}

// Message boxes carry the program's name (the settings keep the executable's).
void SystemDesktop::ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, LoadString(IDS_CAPTION), text, QMessageBox::Ok, parent);
  box.exec();
}

namespace {

bool Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButton byDefault) {
  QMessageBox box(icon, LoadString(IDS_CAPTION), text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(byDefault);
  // Esc and the close box count as No here, so they give false.
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

bool SystemDesktop::AskYesNo(QWidget* parent, const QString& text) {
  return Ask(parent, QMessageBox::Question, text, QMessageBox::No);
}

int SystemDesktop::WarnAndChoose(QWidget* parent, const QString& text, const QStringList& choices) {
  QMessageBox box(QMessageBox::Warning, LoadString(IDS_CAPTION), text, QMessageBox::NoButton, parent);
  QList<QAbstractButton*> buttons;
  for (const QString& choice : choices) buttons << box.addButton(choice, QMessageBox::AcceptRole);
  if (!buttons.isEmpty()) {
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.constFirst()));
    // The buttons all have AcceptRole, so with two or more of them Qt cannot tell by role which
    // one Esc means.
    box.setEscapeButton(buttons.constLast());
  }
  box.exec();
  const int chosen = static_cast<int>(buttons.indexOf(box.clickedButton()));
  // indexOf gives -1 when none of these buttons was clicked; the last choice then stands. With no
  // choices the result is -1.
  return chosen >= 0 ? chosen : static_cast<int>(choices.size()) - 1;
}

bool SystemDesktop::OpenInViewer(const QString& path) { return StartViewer(path); }
