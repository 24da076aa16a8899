#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include "platform.h"

std::filesystem::path NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

void AppendToSystemMenu(QWidget&, const QString&, unsigned) {}

std::optional<unsigned> SystemMenuCommand(const QByteArray&, void*) { return std::nullopt; }

bool StartViewer(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
