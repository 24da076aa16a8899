// What the engine needs from the system's files, one implementation per platform
// (file_system_posix.cpp, file_system_win32.cpp). Files are C runtime descriptors;
// errors are std::error_code in the generic category where the system has one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "opened_file.h"

namespace kestrova {

// Opens an existing file for reading, held exclusively for the run (locked, or
// unshared). A folder is refused; InUseByProgram when another program holds it.
std::error_code OpenForReading(const std::filesystem::path& path, int& fd) noexcept;

// Opens an existing data file for writing, held exclusively, without changing it.
// SameAsInput when it is the file open as `inputFd`, InUseByProgram when another
// program holds it; no_such_file_or_directory when it does not exist.
std::error_code OpenExistingForWriting(const std::filesystem::path& path, int inputFd, int& fd) noexcept;

// Whether both descriptors are the same regular file. Only a regular input can be
// overwritten by its own output; a terminal or pipe on both sides is fine.
bool IsSameRegularFile(int first, int second) noexcept;
bool IsRegularFile(int fd) noexcept;
// Whether the path names something that is not a regular file (a device, a pipe),
// links followed.
bool IsSpecialFile(const std::filesystem::path& path) noexcept;

// The state of an open regular file; false for anything else.
bool StateOf(int fd, FileState& state) noexcept;
// The state of the file a path names now, links followed; false when there is none.
bool StateOf(const std::filesystem::path& path, FileState& state) noexcept;

// Takes the one-run-at-a-time lock of a data file name: the file `lock` beside it,
// created when missing. InUseByConversion while another run holds it. A lock
// left by a killed run is taken over.
std::error_code LockName(const std::filesystem::path& lock, int& fd) noexcept;
// Removes the lock file and lets the lock go.
void UnlockName(const std::filesystem::path& lock, int fd) noexcept;

// Refuses a data file that a rename cannot replace: another user's file in a
// sticky folder, a mount point. `fd` is the open data file.
std::error_code CheckReplaceable(const std::filesystem::path& path, int fd) noexcept;

// Creates the file that will replace `destination`, held exclusively and never
// readable beyond the final mode: without a name where the system can (`named`
// false; LinkTemporary names it at `temporary`), otherwise under `temporary`,
// which must not exist. `replaced` is the open data file it replaces, or -1 for a
// new name (then the file gets the permissions of any new file).
std::error_code CreateTemporary(const std::filesystem::path& temporary, int replaced, int& fd, bool& named) noexcept;
// Gives an unnamed temporary file the name `temporary`.
std::error_code LinkTemporary(int fd, const std::filesystem::path& temporary) noexcept;
// Gives the new file the group, owner, extended attributes and permissions of the
// one it replaces, each where the system allows.
void KeepOwnerAndMode(int replaced, int replacement) noexcept;
// Writes the file's data to the disk.
std::error_code SyncFile(int fd) noexcept;
// Moves `temporary` over `destination` in one step and writes the folder to the
// disk. `replacedFd` is the open data file (or -1); where the system cannot
// replace an open file it is closed first, otherwise it stays locked.
std::error_code MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& destination,
                              int& replacedFd) noexcept;
void RemoveFile(const std::filesystem::path& path) noexcept;

std::error_code CloseFile(int fd) noexcept;

// One read or write: the bytes moved, or -1 with `error` set. A read returns 0 at
// the end of the input.
long long ReadSome(int fd, char* buffer, std::size_t size, std::error_code& error) noexcept;
long long WriteSome(int fd, const char* data, std::size_t size, std::error_code& error) noexcept;

// What a regular file holds behind the reading position; 0 for anything else.
std::uint64_t UnreadBytes(int fd) noexcept;

// Opens each of descriptors 0-2 that is closed on the null device and makes the
// standard streams binary (Windows); returns which were closed (bit 0 standard
// input, 1 output, 2 error).
unsigned ReserveStandardDescriptors() noexcept;

// Removes a file from a signal or console handler: no allocation, no lock.
void RemoveFileNow(const std::filesystem::path::value_type* path) noexcept;
// Calls `cleanup` when the process is ended by a signal it can catch (on Windows:
// Ctrl-C or closing the console), then lets it end as it would have. Signals that
// stand for a failed write (a closed pipe, the file-size limit) are ignored, so
// that the write fails and is reported.
void OnTermination(void (*cleanup)()) noexcept;

}  // namespace kestrova
