/*
 * Tries two folders in order and installs the first qtbase catalogue that loads.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* LoadQtTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/translations")}) {
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      return translator;
    }
  }
  // Deleted here, as the application would otherwise keep the unused translator until it ends.
  delete translator;
  return nullptr;
}
