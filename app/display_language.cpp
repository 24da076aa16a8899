#include "display_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "qt_translations.h"

QString TakeLanguageOption(QStringList& arguments) {
  const qsizetype at = arguments.indexOf(QStringLiteral("--lang"));
  if (at < 1 || at + 1 >= arguments.size()) return {};
  const QString code = arguments[at + 1];
  arguments.remove(at, 2);
  return code;
}

QString ChooseUiLanguage(const QString& forced, const QStringList& systemLanguages) {
  QString language = !forced.isEmpty() ? forced : systemLanguages.isEmpty() ? QString() : systemLanguages.first();
  // "zh-Hans-CN", "zh_TW.UTF-8", "de-DE": the language alone.
  language = language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).section(QLatin1Char('.'), 0, 0);
  language = language.toLower();
  return language.isEmpty() || language == QLatin1String("c") || language == QLatin1String("posix")
             ? QStringLiteral("en")
             : language;
}

void InstallUiLanguage(QCoreApplication& application, const QString& language) {
  // The language the dialog speaks: Chinese, the user's where it has a
  // translation, English otherwise.
  QString shown = language;
  if (language != QLatin1String("zh")) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/i18n/kestrova_") + language)) shown = QStringLiteral("en");
    // The English one is built in; without it the texts stay Chinese.
    if (shown == QLatin1String("en") && !translator->load(QStringLiteral(":/i18n/kestrova_en"))) {
      shown = QStringLiteral("zh");
    } else {
      QCoreApplication::installTranslator(translator);
    }
  }
  // Qt's buttons and choosers in the same language, not beside it.
  QLocale::setDefault(QLocale(shown == QLatin1String("zh") ? QStringLiteral("zh_CN") : shown));
  LoadQtTranslations(application);
}
