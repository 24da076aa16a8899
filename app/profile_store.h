// The per-user store of the application's settings, integers and texts, as the
// dialog sees it.
#pragma once

#include <QString>

class ProfileStore {
public:
  virtual ~ProfileStore() = default;
  virtual int GetProfileInt(const QString& section, const QString& entry, int nDefault) = 0;
  virtual void WriteProfileInt(const QString& section, const QString& entry, int nValue) = 0;
  virtual QString GetProfileString(const QString& section, const QString& entry, const QString& strDefault) = 0;
  virtual void WriteProfileString(const QString& section, const QString& entry, const QString& strValue) = 0;
};
