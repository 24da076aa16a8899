// What the dialog program answers on its command line instead of starting: its
// help and its version.
#pragma once

#include <QStringList>
#include <optional>

// The text for `arguments` (the program's name first) when they ask for the help
// (--help, -h, and "/?" on Windows) or the version (--version); nullopt for any
// other command line, which starts the dialog.
std::optional<QString> CommandLineAnswer(const QStringList& arguments);
