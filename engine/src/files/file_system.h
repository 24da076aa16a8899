// What the engine needs from the system's files, one implementation per platform
// (file_system_posix.cpp, file_system_win32.cpp). Files are C runtime descriptors;
// a function that opens one returns it as a FileHandle, which owns it; a function
// that takes a FileHandle by value takes it over. Errors are std::error_code in
// the generic category where the system has one, OpenRefusal otherwise.
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "file_state.h"
#include "open_refusal.h"

namespace kestrova {

// The most symbolic links followed on one path, as Linux's own limit (ELOOP):
// every walk along links stops there.
inline constexpr int kLinkHops = 40;

// Closes a descriptor and reports what closing said; it is released either way.
std::error_code CloseFile(int fd) noexcept;

// An open descriptor that closes with its owner. Move-only.
class FileHandle {
public:
  FileHandle() = default;
  explicit FileHandle(int fd) noexcept : m_fd(fd) {}
  FileHandle(FileHandle&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) {
      Close();
      m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
  }
  ~FileHandle() { Close(); }

  int Get() const noexcept { return m_fd; }
  bool IsOpen() const noexcept { return m_fd >= 0; }
  // Closes the descriptor now, reporting what closing said.
  std::error_code Close() noexcept { return m_fd >= 0 ? CloseFile(std::exchange(m_fd, -1)) : std::error_code(); }
  // Gives the descriptor up to the caller, who closes it.
  int Release() noexcept { return std::exchange(m_fd, -1); }

private:
  int m_fd = -1;
};

// Opens an existing file for reading, held exclusively for the run (locked, or
// unshared). A folder or a socket is refused; InUseByConversion when another run
// holds it, InUseByProgram when another program does.
std::error_code OpenForReading(const std::filesystem::path& path, FileHandle& file) noexcept;

// Opens an existing file that is not a regular one (a device, a pipe) for writing.
// SameAsInput when it is the file open as `inputFd`.
std::error_code OpenSpecialForWriting(const std::filesystem::path& path, int inputFd, FileHandle& file) noexcept;

// Whether both descriptors are the same regular file. Only a regular input can be
// overwritten by its own output; a terminal or pipe on both sides is fine.
bool IsSameRegularFile(int first, int second) noexcept;
// Whether the path leads to what the descriptor is open on: a file, or on POSIX
// also a pipe or device.
bool IsFileAt(const std::filesystem::path& path, int fd) noexcept;
bool IsRegularFile(int fd) noexcept;
// Whether the path names something that is not a regular file (a device, a pipe),
// links followed.
bool IsSpecialFile(const std::filesystem::path& path) noexcept;
// The descriptor that a path names when it leads to one of this process's own
// descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N, any spelling or link of
// them), open or not, else -1: such a name is the stream itself, never a file to
// create beside it.
int OwnStreamNamed(const std::filesystem::path& path) noexcept;
// Whether the process's descriptor `fd` is open, and was not closed when the
// process started (see NoteClosedStreams).
bool IsOpenStream(int fd) noexcept;
// Notes which standard streams (bit N for descriptor N) were closed when the
// process started: they hold the null device now, so that no file takes their
// numbers, but a name for one still names a closed stream.
void NoteClosedStreams(unsigned closed) noexcept;

// The state of an open regular file; false for anything else.
bool StateOf(int fd, FileState& state) noexcept;
// The state of the file a path names now, links followed; false when there is none.
bool StateOf(const std::filesystem::path& path, FileState& state) noexcept;

// Refuses a path that leads through a symbolic link that the system's own rule
// for shared folders would not follow (when enabled), in any of its folders or at
// its end: in a sticky folder that everybody may write to, only a link of this
// user or of the folder's owner is followed.
std::error_code CheckLinksToFollow(const std::filesystem::path& path) noexcept;

// A file beside the data file: the folder, held open for the whole run, and the
// file's name in it. On POSIX systems every step names the file relative to the
// folder handle, so a rename of the folder during the run takes the run's files
// along; Windows keeps the folder from being renamed while it is held, and names
// the file by its full path.
struct Place {
  int folder = -1;
  std::filesystem::path name;  // the name in the folder
  std::filesystem::path full;  // the folder's path and the name
};
Place PlaceIn(int folder, const std::filesystem::path& folderPath, const std::filesystem::path& name);
// What a signal handler passes to RemoveFileNow for the file.
const std::filesystem::path& NameToRemove(const Place& file) noexcept;

// Opens the folder that a run writes in.
std::error_code OpenFolder(const std::filesystem::path& folder, FileHandle& handle) noexcept;
// Whether the folder lets names be added but never removed or renamed (Linux's
// append-only attribute).
bool IsAppendOnlyFolder(int folder) noexcept;

// Takes the one-run-at-a-time lock of a data file name: the file `lock`, created
// when missing. InUseByConversion while another run holds it; a lock left by a
// killed run is taken over; anything but a regular file at the name, or another
// user's lock file, is refused as what it is (FifoInTheWay ... ForeignLockInTheWay).
std::error_code LockName(const Place& lock, FileHandle& handle) noexcept;
// Removes the lock file and lets the lock go.
void UnlockName(const Place& lock, FileHandle handle) noexcept;

// Opens an existing data file for writing, held exclusively, without changing it;
// a link at the name is not followed. SameAsInput when it is the file open as
// `inputFd`, InUseByConversion or InUseByProgram when another run or program holds
// it; no_such_file_or_directory when it does not exist.
std::error_code OpenExistingForWriting(const Place& file, int inputFd, FileHandle& handle) noexcept;

// Refuses a data file that a rename cannot replace: another user's file in a
// sticky folder, a mount point. `fd` is the open data file.
std::error_code CheckReplaceable(const Place& file, int fd) noexcept;

// Creates the file that will hold the new data, for reading and writing, held
// exclusively and never readable beyond the final mode: without a name where the
// system can (`named` false), otherwise as `temporary`, replacing a file left
// there. `replaced` is the open data file it replaces, or -1 for a new name (then
// the file gets the permissions of any new file). Anything but a regular file at
// `temporary` is refused as what it is, another user's file as ForeignFileInTheWay.
// `unnamedOnly`: never give it a name (a folder that keeps every name), refused as
// AppendOnlyFolder where the system has no unnamed files.
std::error_code CreateTemporary(const Place& temporary, int replaced, bool unnamedOnly, FileHandle& file,
                                bool& named) noexcept;
// Creates `file`, which does not exist yet, empty, for writing.
std::error_code CreateNew(const Place& file, FileHandle& handle) noexcept;
// Whether `file` still names the file open as `fd`.
bool StillNamed(const Place& file, int fd) noexcept;
// Whether the open file has names besides the one it was opened by (hard links).
bool HasOtherNames(int fd) noexcept;
// Gives an unnamed file the name `name`; file_exists when the name is taken.
std::error_code LinkAs(int fd, const Place& name) noexcept;
// Gives the new file the group, owner, extended attributes and permissions of the
// one it replaces; whether it has every one of them now, so that replacing the
// old file changes nobody's access.
bool KeepOwnerAndMode(int replaced, int replacement) noexcept;
// Writes the file's data to the disk.
std::error_code SyncFile(int fd) noexcept;
// Writes the folder's names to the disk; a folder that cannot be synced is no failure.
void SyncFolder(int folder) noexcept;
// Moves the finished file `file`, named `temporary`, over `destination` in one
// step and writes the folder to the disk; the file is closed, also on a failure
// (where it fails before the move, the file is left to its name). `replaced` is
// the open data file (or none); where the system cannot replace an open file it
// is closed first, otherwise it stays locked.
std::error_code MoveIntoPlace(FileHandle file, const Place& temporary, const Place& destination,
                              FileHandle& replaced) noexcept;
// Sets the blocks for `size` bytes of a file aside before a byte of it is written
// over, without making it any longer than it is: a full disk or quota then fails
// while the old content is whole. Where the file system cannot set blocks aside,
// content that fits in the file's own size needs none; anything more is refused
// as SpaceNotClaimed, as it could not be written whole.
std::error_code ClaimSpace(int fd, std::uint64_t size) noexcept;
// Writes everything `from` holds over the content of `to`, from its start, and
// cuts `to` to that size. `started` tells whether `to` was changed when it fails.
std::error_code WriteInPlace(int from, int to, bool& started) noexcept;
// Whether writing over the file takes new blocks however much it has (btrfs, ZFS,
// bcachefs; not a btrfs file marked No_COW): space claimed for it in advance is
// not kept for the writes, so ClaimSpace cannot protect the old content there.
bool CopiesOnWrite(int fd) noexcept;
// Gives `to` the content of `from` by sharing the blocks `from` holds already (a
// reflink), so that no new space is needed, and cuts `to` to that size. A file
// system that cannot share them gives SpaceNotShared with `to` as it was.
// `started` as for WriteInPlace.
std::error_code ShareContent(int from, int to, bool& started) noexcept;
void RemoveName(const Place& file) noexcept;

// One read or write: the bytes moved, or -1 with `error` set. A read returns 0 at
// the end of the input.
long long ReadSome(int fd, char* buffer, std::size_t size, std::error_code& error) noexcept;
long long WriteSome(int fd, const char* data, std::size_t size, std::error_code& error) noexcept;
// The same at `offset` of a file, whatever its position; the position is the
// file's end afterwards.
long long WriteSomeAt(int fd, std::uint64_t offset, const char* data, std::size_t size,
                      std::error_code& error) noexcept;

// What a regular file holds behind the reading position; 0 for anything else.
std::uint64_t UnreadBytes(int fd) noexcept;

// Whether descriptor `fd` is closed (not merely unusable).
bool IsClosedDescriptor(int fd) noexcept;
// Opens the null device for reading or writing, as the lowest free descriptor;
// -1 when it cannot.
int OpenNullDevice(bool forReading) noexcept;
// Makes standard input and output pass bytes unchanged where the C runtime would
// translate line ends or stop at a Ctrl-Z (Windows).
void MakeStandardStreamsBinary() noexcept;

// Removes a file from a signal or console handler: no allocation, no lock. `name`
// is NameToRemove of its Place.
void RemoveFileNow(int folder, const std::filesystem::path::value_type* name) noexcept;
// Calls `cleanup` when the process is ended by a signal it can catch (every one
// whose default is to end it, faults included; on Windows: Ctrl-C, closing the
// console, a crash, abort), then lets it end as it would have. Signals that stand
// for a failed write (a closed pipe, the file-size limit) are ignored, so that the
// write fails and is reported.
void OnTermination(void (*cleanup)()) noexcept;
// Keeps those signals waiting while a file is created and noted for the
// clean-up, so that none can come between the two. Nests.
void HoldSignals() noexcept;
void ReleaseSignals() noexcept;

}  // namespace kestrova
