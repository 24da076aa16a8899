// The framework's own texts (file chooser, message-box buttons) in the user's
// language; the dialog's texts are Chinese whatever the language.
#pragma once

class QCoreApplication;
class QTranslator;

// Loads Qt's translation for the default locale, from Qt's translations folder
// or, where Qt has none installed (the Windows build), from the program's
// resources. Returns the installed translator (owned by `application`), or null
// when there is no translation for the locale.
QTranslator* LoadQtTranslations(QCoreApplication& application);
