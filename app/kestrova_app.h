// The application object: settings root, main dialog, end of the program.
#pragma once

#include <QString>

#include "profile_store.h"

class Desktop;

class CKestrovaApp : public ProfileStore {
public:
  // The settings root: the organization under which the settings are kept.
  static const QString kRegistryKey;

  explicit CKestrovaApp(Desktop& desktop);

  // Sets the settings root and runs the main dialog; returns false once it closed,
  // as there is nothing else to run.
  bool InitInstance();

  // A GSI file given on the command line ("Open with", a file manager's double
  // click): the dialog starts its convert command with it.
  void SetStartFile(const QString& gsiPath) { m_strStartFile = gsiPath; }

  // From now on the settings live under `key`, then the application name (the
  // executable's base name), then the section: an INI file in the user's config
  // folder, or the registry on Windows.
  void SetRegistryKey(const QString& key);

  int GetProfileInt(const QString& section, const QString& entry, int nDefault) override;
  void WriteProfileInt(const QString& section, const QString& entry, int nValue) override;
  QString GetProfileString(const QString& section, const QString& entry, const QString& strDefault) override;
  void WriteProfileString(const QString& section, const QString& entry, const QString& strValue) override;

private:
  Desktop& m_desktop;
  QString m_strRegistryKey;
  QString m_strStartFile;
};
