/*
 * Compares the single word after the program's name with the words it knows and hands back a fixed
 * text. It writes nothing itself, so showing the text is up to the caller.
 */
#include "command_line.h"

#include "platform.h"

std::optional<QString> CommandLineAnswer(const QStringList& arguments) {
  // The name plus one word make two entries: kestrova --version x.gsi has three and gets nullopt.
  if (arguments.size() != 2) return std::nullopt;
  const QString& word = arguments[1];
  if (word == QLatin1String("--version")) return QStringLiteral("kestrova " KESTROVA_VERSION "\n");
  if (word != QLatin1String("--help") && word != QLatin1String("-h") && !IsHelpWord(word)) return std::nullopt;
  return QStringLiteral(
      "Usage: kestrova [--lang LANGUAGE] [GSI-FILE]\n"
      "\n"
      "Starts the Kestrova dialog, which converts GSI survey files into data files.\n"
      "With a GSI file, the dialog goes straight to choosing its data file.\n"
      "\n"
      "  --lang LANGUAGE  the dialog's language (zh, en), whatever the system's\n"
      "  --help           this help\n"
      "  --version        the version\n"
      "\n"
      "kestrova-convert converts from the command line (kestrova-convert --help).\n");
}
