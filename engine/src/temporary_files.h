// The temporary data files of unfinished runs, kept where a signal handler can
// remove them.
#pragma once

#include <filesystem>

namespace kestrova {

// Notes a temporary file; returns its slot, or -1 when it cannot be noted (then a
// signal leaves it behind, as it would any other program's).
int NoteTemporaryFile(const std::filesystem::path& path) noexcept;
// The file was moved into place or removed.
void ForgetTemporaryFile(int slot) noexcept;
// Removes every noted file: for a signal or console handler (no allocation, no lock).
void RemoveNotedTemporaryFiles();

}  // namespace kestrova
