// What the dialog needs from its system beyond Qt: one implementation per platform
// (platform_posix.cpp, platform_win32.cpp).
#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>

#include <Qt>

class QWidget;

// The window type of a dialog with a task-bar button of its own. Qt::Window where
// only that gets one (Linux window managers); Qt::Dialog on Windows, where an
// unowned dialog has its button anyway and Qt::Window would make Qt probe the
// graphics card through Direct3D before the window shows (half a second under Wine).
Qt::WindowType AppWindowType();

// The file name the engine opens for a path the user chose.
std::filesystem::path NativePath(const QString& path);

// Appends a separator and `text` with `command` to the window's system menu, where
// the system draws one (Windows); elsewhere the dialog's context menu stands in.
void AppendToSystemMenu(QWidget& window, const QString& text, unsigned command);

// The system-menu command that a native window event carries, if it is one.
std::optional<unsigned> SystemMenuCommand(const QByteArray& eventType, void* message);

// The folder the file choosers open in: the one last used, as the platform keeps
// it (Qt's own record on Linux); empty where the system's chooser remembers it
// itself (Windows).
QString LastUsedFolder();

// Whether a command-line word asks for the help beyond --help and -h: "/?" on
// Windows (elsewhere it is a file name).
bool IsHelpWord(const QString& word);

// Shows what the program answers on its command line (command_line.h): on
// standard output where a program has one, in a message box on Windows, where
// the dialog program has no console. Needs no QApplication, and no display on
// Linux.
void ShowCommandLineAnswer(const QString& text);

// Starts the text viewer on `path` without waiting for it (Notepad on Windows,
// the desktop's opener elsewhere); the path is one argument, never shell text.
// False when it could not be started.
bool StartViewer(const QString& path);
