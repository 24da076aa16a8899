// The files a run makes beside its data file and removes when it ends (the new
// file under its temporary name, the name's lock file), noted where a signal
// handler can remove them if the process is ended first.
#pragma once

#include <filesystem>

namespace kestrova {

// Notes the file `name` in the open folder `folder` (a full path where the system
// has no folder handles); returns its slot, or -1 when it cannot be noted (then a
// signal leaves it behind, as it would any other program's). Note a file before
// creating it, or create and note it while signals are held (HoldSignals), so
// that no signal comes between the two.
int NoteFileToCleanUp(int folder, const std::filesystem::path& name) noexcept;
// The file was moved into place or removed: nothing to clean up.
void ForgetFileToCleanUp(int slot) noexcept;
// Removes every noted file: for a signal or console handler (no allocation, no lock).
void CleanUpNotedFiles();

}  // namespace kestrova
