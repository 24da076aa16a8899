/*
 * Implements the platform functions with Qt and standard output; there is no system menu to extend
 * here, so its two functions do nothing and report no command.
 */
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <cstdio>

#include "platform.h"

Qt::WindowType AppWindowType() { return Qt::Window; }

std::filesystem::path NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

void AppendToSystemMenu(QWidget&, const QString&, unsigned) {}

std::optional<unsigned> SystemMenuCommand(const QByteArray&, void*) { return std::nullopt; }

QString LastUsedFolder() {
  // Where Qt's own file dialog records the folder it showed last.
  const QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
  // The record is a URL, so it is turned into a path first. A missing record, a remote folder or
  // one since deleted fails the isDir test and gives an empty string.
  const QString folder = QUrl(qt.value(QStringLiteral("FileDialog/lastVisited")).toString()).toLocalFile();
  return QFileInfo(folder).isDir() ? folder : QString();
}

bool IsHelpWord(const QString&) { return false; }  // "/?" is a file name here

void ShowCommandLineAnswer(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stdout);
  std::fflush(stdout);
}

bool StartViewer(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
