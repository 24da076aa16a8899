// What the dialog needs from the desktop: file choosers, message boxes and a
// viewer. Tests put a fake in its place.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

struct FileChooser {
  QString filter;  // "text|pattern|...|" pairs, ending in "|"
  QString title;
};

class Desktop {
public:
  virtual ~Desktop() = default;
  // The chosen full path, or nothing when the user cancels. The open chooser also
  // takes a name that does not exist; the save chooser asks before replacing a file.
  virtual std::optional<QString> ChooseOpenFile(QWidget* parent, const FileChooser& chooser) = 0;
  virtual std::optional<QString> ChooseSaveFile(QWidget* parent, const FileChooser& chooser) = 0;
  // A modal message with an OK button; `icon` tells its kind.
  virtual void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) = 0;
  // A Yes/No question, No by default; true for Yes.
  virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
  // A warning that ends in a question answered by one of `choices` (button
  // texts, the first the default, the last the answer of Esc and the close box);
  // the index of the chosen one.
  virtual int WarnAndChoose(QWidget* parent, const QString& text, const QStringList& choices) = 0;
  // Opens the text file in the desktop's viewer, without waiting for it; false
  // when the viewer could not be started.
  virtual bool OpenInViewer(const QString& path) = 0;
};

// The real desktop: Qt's file choosers and message boxes, and the default opener
// for text files (Notepad on Windows).
class SystemDesktop : public Desktop {
public:
  std::optional<QString> ChooseOpenFile(QWidget* parent, const FileChooser& chooser) override;
  std::optional<QString> ChooseSaveFile(QWidget* parent, const FileChooser& chooser) override;
  void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) override;
  bool AskYesNo(QWidget* parent, const QString& text) override;
  int WarnAndChoose(QWidget* parent, const QString& text, const QStringList& choices) override;
  bool OpenInViewer(const QString& path) override;
};

// "GSI文件(*.gsi)|*.gsi||" as Qt name filters: "GSI文件(*.gsi)".
QString QtNameFilters(const QString& filter);
