// System checks shared by the opening of the GSI file and of the data file.
#pragma once

#include <system_error>

namespace kestrova {

// The error of the last failed system call.
std::error_code LastError() noexcept;

// An exclusive lock, so two runs cannot use one file at once; InUse when another
// holds it. A file system without locks is used unlocked.
std::error_code LockExclusive(int fd) noexcept;

// Whether both descriptors are the same regular file. Only a regular input can be
// overwritten by its own output; a terminal or pipe on both sides is fine.
bool IsSameRegularFile(int first, int second) noexcept;

}  // namespace kestrova
