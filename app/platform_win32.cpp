#include <windows.h>

#include <QProcess>
#include <QStringList>
#include <QWidget>

#include "platform.h"

Qt::WindowType AppWindowType() { return Qt::Dialog; }

// UTF-16 to the wide-character API: no name is lost to the ANSI code page.
std::filesystem::path NativePath(const QString& path) { return path.toStdWString(); }

void AppendToSystemMenu(QWidget& window, const QString& text, unsigned command) {
  if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE)) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, command, reinterpret_cast<LPCWSTR>(text.utf16()));
  }
}

std::optional<unsigned> SystemMenuCommand(const QByteArray& eventType, void* message) {
  if (eventType != "windows_generic_MSG") return std::nullopt;
  const MSG* msg = static_cast<const MSG*>(message);
  if (msg->message != WM_SYSCOMMAND) return std::nullopt;
  return static_cast<unsigned>(msg->wParam);
}

QString LastUsedFolder() { return {}; }  // the system's chooser remembers it

bool IsHelpWord(const QString& word) { return word == QLatin1String("/?"); }

void ShowCommandLineAnswer(const QString& text) {
  // The dialog program has no console: its answer is a message box, the system's
  // own, as it comes before the application is made.
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Kestrova", MB_OK | MB_ICONINFORMATION);
}

bool StartViewer(const QString& path) {
  // QProcess quotes the path as one argument of Notepad's command line.
  return QProcess::startDetached(QStringLiteral("notepad.exe"), {path});
}
