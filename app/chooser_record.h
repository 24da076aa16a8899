// Keeps Qt's file-dialog record as it was: one implementation per platform
// (chooser_record_posix.cpp, chooser_record_win32.cpp).
#pragma once

#include <memory>

// Qt's file dialog records its folder and history in the user's "QtProject"
// settings when it closes. On Linux that record is every Qt program's shared one,
// and the choosers start from it (LastUsedFolder). On Windows it is a registry key
// of another name than the program's own, which the program must not leave behind:
// while an object of this class lives, a chooser may write the record, and the
// object puts it back as it found it (none, or another program's) when it goes.
class ChooserRecordKept {
public:
  ChooserRecordKept();
  ~ChooserRecordKept();
  ChooserRecordKept(const ChooserRecordKept&) = delete;
  ChooserRecordKept& operator=(const ChooserRecordKept&) = delete;

private:
  struct Found;  // what was there, as the platform keeps it
  std::unique_ptr<Found> m_found;
};
