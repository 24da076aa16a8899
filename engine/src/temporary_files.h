// The temporary data files of unfinished runs, kept where a signal handler can
// remove them.
#pragma once

namespace kestrova {

// Notes a temporary file; returns its slot, or -1 when it cannot be noted (then a
// signal leaves it behind, as it would any other program's).
int NoteTemporaryFile(const char* path) noexcept;
// The file was moved into place or removed.
void ForgetTemporaryFile(int slot) noexcept;
// Removes every noted file; async-signal-safe.
void RemoveNotedTemporaryFiles() noexcept;

}  // namespace kestrova
