// What the engine needs from the system's files, one implementation per platform
// (file_system_posix.cpp, file_system_win32.cpp). Files are C runtime descriptors;
// errors are std::error_code in the generic category where the system has one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace kestrova {

// Opens an existing file for reading, held exclusively for the run (locked, or
// unshared). A folder is refused.
std::error_code OpenForReading(const std::filesystem::path& path, int& fd) noexcept;

// Opens an existing data file for writing, held exclusively, without changing it.
// SameAsInput when it is the file open as `inputFd`, InUse when another run holds
// it; no_such_file_or_directory when it does not exist.
std::error_code OpenExistingForWriting(const std::filesystem::path& path, int inputFd, int& fd) noexcept;

// Whether both descriptors are the same regular file. Only a regular input can be
// overwritten by its own output; a terminal or pipe on both sides is fine.
bool IsSameRegularFile(int first, int second) noexcept;
bool IsRegularFile(int fd) noexcept;

// Creates a hidden file that must not exist yet (file_exists when it does), with
// the permissions of any new file, for writing and held exclusively.
std::error_code CreateNewFile(const std::filesystem::path& path, int& fd) noexcept;
// Gives the new file the owner and permission bits of the one it replaces, where
// the system allows.
void KeepOwnerAndMode(int replaced, int replacement) noexcept;
// Writes the file's data to the disk.
std::error_code SyncFile(int fd) noexcept;
// Moves `temporary` over `destination` in one step.
std::error_code MoveIntoPlace(const std::filesystem::path& temporary,
                              const std::filesystem::path& destination) noexcept;
void RemoveFile(const std::filesystem::path& path) noexcept;

std::error_code CloseFile(int fd) noexcept;

// One read() or write(): the bytes moved, or -1 with errno set.
long long ReadSome(int fd, char* buffer, std::size_t size) noexcept;
long long WriteSome(int fd, const char* data, std::size_t size) noexcept;

// What a regular file holds behind the reading position; 0 for anything else.
std::uint64_t UnreadBytes(int fd) noexcept;

// Removes a file from a signal or console handler: no allocation, no lock.
void RemoveFileNow(const std::filesystem::path::value_type* path) noexcept;
// Calls `cleanup` when the process is ended by Ctrl-C, a termination request or
// a hang-up, then lets it end as it would have.
void OnTermination(void (*cleanup)()) noexcept;

}  // namespace kestrova
