// The language of the dialog's texts. Their source is Chinese (the string table
// and the dialog templates); every other language is a Qt Linguist translation
// embedded in the program (:/i18n/kestrova_LANG.qm), English where there is none
// for the user's language.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// Takes "--lang CODE" out of the program's arguments; the code, or empty.
QString TakeLanguageOption(QStringList& arguments);

// The language to show: `forced` when given, otherwise the first of the system's
// user-interface languages (QLocale::uiLanguages: LANGUAGE or LANG on Linux, the
// user's display language on Windows). "zh" for any Chinese, otherwise the
// language's code ("en", "de", ...).
QString ChooseUiLanguage(const QString& forced, const QStringList& systemLanguages);

// Installs the translations of `language`: Kestrova's own (none for Chinese,
// English where the language has none) and Qt's for its buttons and choosers, in
// the language the dialog then speaks.
void InstallUiLanguage(QCoreApplication& application, const QString& language);
