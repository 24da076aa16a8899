// Windows: files opened with CreateFileW and handed to the C runtime as
// descriptors. The share mode does what a lock does elsewhere: while a run holds
// a file, no other program can open it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>
#include <utility>

#include "file_system.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// The system's error as the generic condition the rest of the engine knows.
std::error_code FromWin32(DWORD error) noexcept {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return std::make_error_code(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return OpenRefusal::InUseByProgram;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILENAME_EXCED_RANGE: return std::make_error_code(std::errc::filename_too_long);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return std::make_error_code(std::errc::file_exists);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return std::make_error_code(std::errc::not_enough_memory);
    case ERROR_NO_DATA:  // a pipe whose reader went away
    case ERROR_PIPE_NOT_CONNECTED:
    case ERROR_BROKEN_PIPE: return std::make_error_code(std::errc::broken_pipe);
    default: return {static_cast<int>(error), std::system_category()};
  }
}

std::error_code LastError() noexcept { return FromWin32(GetLastError()); }

// A path the system takes at any length: long ones in the "\\?\" form, which
// needs an absolute path without "." and "..".
std::wstring SystemPath(const fs::path& path) {
  if (path.native().size() < 240) return path.native();
  std::error_code error;
  std::wstring full = fs::absolute(path, error).lexically_normal().make_preferred().native();
  if (error || full.rfind(L"\\\\?\\", 0) == 0) return full;
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

HANDLE Handle(int fd) noexcept { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool IsFolder(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// CreateFileW as a C runtime descriptor, into `file` when it opens.
std::error_code Open(const fs::path& path, DWORD access, DWORD share, DWORD disposition, DWORD attributes, int flags,
                     FileHandle& file) noexcept {
  try {
    const HANDLE handle =
        CreateFileW(SystemPath(path).c_str(), access, share, nullptr, disposition, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_ACCESS_DENIED && IsFolder(path)) return std::make_error_code(std::errc::is_a_directory);
      return FromWin32(error);
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
      CloseHandle(handle);
      return std::make_error_code(std::errc::too_many_files_open);
    }
    file = FileHandle(fd);
    return {};
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
}

bool StateOfHandle(HANDLE handle, FileState& state) noexcept {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)) return false;
  FILE_BASIC_INFO times{};
  const bool changed = GetFileInformationByHandleEx(handle, FileBasicInfo, &times, sizeof times);
  state = {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
           (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
           static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                     info.ftLastWriteTime.dwLowDateTime),
           changed ? static_cast<std::int64_t>(times.ChangeTime.QuadPart) : 0};
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// What holds a name that is not a plain file, as a refusal; `error` otherwise.
std::error_code InTheWay(const fs::path& path, std::error_code error) {
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return error;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return OpenRefusal::LinkInTheWay;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return OpenRefusal::FolderInTheWay;
  return error;
}

// Runs `use` on a handle that only reads attributes, which no share mode blocks.
template <typename Use>
bool WithAttributeHandle(const fs::path& path, Use use) noexcept {
  FileHandle file;
  // Backup semantics: folders too.
  if (Open(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
           FILE_FLAG_BACKUP_SEMANTICS, _O_RDONLY, file)) {
    return false;
  }
  return use(Handle(file.Get()));
}

bool SameFile(HANDLE first, HANDLE second) noexcept {
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  return GetFileType(first) == FILE_TYPE_DISK && GetFileType(second) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(first, &a) && GetFileInformationByHandle(second, &b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// Whether two handles are the same folder.
bool SameFolder(HANDLE first, HANDLE second) noexcept {
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  return GetFileInformationByHandle(first, &a) && GetFileInformationByHandle(second, &b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

void (*g_cleanup)() = nullptr;
// Held while a file of a run and its note in the clean-up change together; the
// clean-up waits for it (it runs on a thread of its own for console events).
std::recursive_mutex g_held;

void CleanUp() noexcept {
  if (!g_cleanup) return;
  const std::lock_guard<std::recursive_mutex> held(g_held);
  g_cleanup();
}

BOOL WINAPI CleanUpOnConsoleEvent(DWORD) {
  CleanUp();
  return FALSE;  // the default handler ends the process
}

LONG WINAPI CleanUpOnCrash(EXCEPTION_POINTERS*) {
  CleanUp();
  return EXCEPTION_CONTINUE_SEARCH;  // the system's report and end follow
}

void CleanUpOnAbort(int signal) {
  CleanUp();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Every run marks the files it holds with a named mutex of the file's identity,
// kept while the file is open, so that a file held by another run (of any user)
// is told from one held by another program. Fixed storage: no allocation.
constexpr int kMarks = 16;
struct RunMark {
  int fd = -1;
  HANDLE mutex = nullptr;
};
RunMark g_marks[kMarks];
std::mutex g_marksHeld;

void MarkName(HANDLE file, wchar_t (&name)[96]) noexcept {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) info = {};
  swprintf(name, 96, L"Global\\kestrova-run-%08lx-%08lx%08lx", info.dwVolumeSerialNumber, info.nFileIndexHigh,
           info.nFileIndexLow);
}

void MarkAsRunsFile(int fd) noexcept {
  if (GetFileType(Handle(fd)) != FILE_TYPE_DISK) return;
  wchar_t name[96];
  MarkName(Handle(fd), name);
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
  if (!mutex) return;  // only the finer message is lost
  const std::lock_guard<std::mutex> held(g_marksHeld);
  for (RunMark& mark : g_marks) {
    if (mark.fd < 0) {
      mark = {fd, mutex};
      return;
    }
  }
  CloseHandle(mutex);
}

void UnmarkRunsFile(int fd) noexcept {
  const std::lock_guard<std::mutex> held(g_marksHeld);
  for (RunMark& mark : g_marks) {
    if (mark.fd == fd) {
      CloseHandle(mark.mutex);
      mark = {};
    }
  }
}

// A file that could not be opened for sharing: held by another run, or by another program.
std::error_code WhoHolds(const fs::path& path) noexcept {
  wchar_t name[96];
  {
    FileHandle probe;
    if (Open(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
             FILE_ATTRIBUTE_NORMAL, _O_RDONLY, probe)) {
      return OpenRefusal::InUseByProgram;
    }
    MarkName(Handle(probe.Get()), name);
  }
  const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name);
  if (!mutex) return OpenRefusal::InUseByProgram;
  CloseHandle(mutex);
  return OpenRefusal::InUseByConversion;
}

// Opens a run's own file, unshared, and marks it as the run's.
std::error_code OpenHeld(const fs::path& path, DWORD access, int flags, FileHandle& file) noexcept {
  std::error_code error = Open(path, access, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, flags, file);
  if (error == OpenRefusal::InUseByProgram) return WhoHolds(path);
  if (!error) MarkAsRunsFile(file.Get());
  return error;
}

}  // namespace

std::error_code OpenForReading(const fs::path& path, FileHandle& file) noexcept {
  return OpenHeld(path, GENERIC_READ, _O_RDONLY, file);
}

// Opened without access rights first, which no share mode blocks, so the input
// is told apart from a file another program holds.
std::error_code OpenForWritingChecked(const fs::path& path, int inputFd, FileHandle& file) noexcept {
  {
    FileHandle probe;
    if (auto error = Open(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, _O_RDONLY, probe)) {
      return error;
    }
    if (inputFd >= 0 && SameFile(Handle(inputFd), Handle(probe.Get()))) return OpenRefusal::SameAsInput;
  }
  return OpenHeld(path, GENERIC_WRITE, _O_WRONLY, file);
}

std::error_code OpenSpecialForWriting(const fs::path& path, int inputFd, FileHandle& file) noexcept {
  return OpenForWritingChecked(path, inputFd, file);
}

std::error_code OpenExistingForWriting(const Place& file, int inputFd, FileHandle& handle) noexcept {
  return OpenForWritingChecked(file.full, inputFd, handle);
}

bool IsSameRegularFile(int first, int second) noexcept { return SameFile(Handle(first), Handle(second)); }

bool IsFileAt(const fs::path& path, int fd) noexcept {
  return WithAttributeHandle(path, [fd](HANDLE handle) { return SameFile(handle, Handle(fd)); });
}

bool IsRegularFile(int fd) noexcept { return GetFileType(Handle(fd)) == FILE_TYPE_DISK; }

bool IsSpecialFile(const fs::path& path) noexcept {
  return WithAttributeHandle(path, [](HANDLE handle) { return GetFileType(handle) != FILE_TYPE_DISK; });
}

bool StateOf(int fd, FileState& state) noexcept { return StateOfHandle(Handle(fd), state); }

bool StateOf(const fs::path& path, FileState& state) noexcept {
  return WithAttributeHandle(path, [&](HANDLE handle) { return StateOfHandle(handle, state); });
}

int OwnStreamNamed(const fs::path& path) noexcept {
  // No names for descriptors here; a standard stream that is a file is known by
  // its identity under any name of that file.
  int named = -1;
  WithAttributeHandle(path, [&named](HANDLE file) {
    for (int fd = 0; fd <= 2 && named < 0; ++fd) {
      if (SameFile(file, Handle(fd))) named = fd;
    }
    return true;
  });
  return named;
}

std::error_code CheckLinksToFollow(const fs::path&) noexcept { return {}; }  // no sticky folders here

Place PlaceIn(int folder, const fs::path& folderPath, const fs::path& name) {
  return {folder, name, folderPath / name};
}

const fs::path& NameToRemove(const Place& file) noexcept { return file.full; }

std::error_code OpenFolder(const fs::path& folder, FileHandle& handle) noexcept {
  // Shared for reading and writing, not for deletion: nobody can rename the folder
  // while the run writes in it.
  static const fs::path here(L".");
  return Open(folder.empty() ? here : folder, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
              FILE_FLAG_BACKUP_SEMANTICS, _O_RDONLY, handle);
}

bool IsAppendOnlyFolder(int) noexcept { return false; }

std::error_code LockName(const Place& lock, FileHandle& handle) noexcept {
  try {
    // A link or folder at the name is refused before the file that deletes itself is opened.
    if (auto error = InTheWay(lock.full, {})) return error;
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
  // Unshared, and gone with the last handle, also when the run is killed.
  const std::error_code error = Open(lock.full, GENERIC_READ | DELETE, 0, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, _O_RDONLY, handle);
  if (error == OpenRefusal::InUseByProgram) return OpenRefusal::InUseByConversion;
  return error;
}

// The lock file deletes itself as its handle closes.
void UnlockName(const Place&, FileHandle) noexcept {}

std::error_code CheckReplaceable(const Place&, int) noexcept { return {}; }  // MoveFileExW replaces any file

std::error_code CreateTemporary(const Place& temporary, int, bool, FileHandle& file, bool& named) noexcept {
  // Always named here; one left by a killed run is replaced (the name lock is
  // ours). Shared for deletion only, so that a console handler can remove it.
  named = true;
  try {
    if (auto error = InTheWay(temporary.full, {})) return error;
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
  if (auto error = Open(temporary.full, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_HIDDEN, _O_RDWR, file)) {
    return error;
  }
  // Gone with the last handle until it is moved into place, also when the
  // process is ended from outside.
  FILE_DISPOSITION_INFO gone{TRUE};
  SetFileInformationByHandle(Handle(file.Get()), FileDispositionInfo, &gone, sizeof gone);
  return {};
}

std::error_code LinkAs(int, const Place&) noexcept { return std::make_error_code(std::errc::not_supported); }

// Only for folders that keep every name, which this system does not have.
std::error_code CreateNew(const Place&, FileHandle&) noexcept { return std::make_error_code(std::errc::not_supported); }

// The data file is held without sharing deletion: nobody can rename it.
bool StillNamed(const Place&, int) noexcept { return true; }

bool HasOtherNames(int fd) noexcept {
  BY_HANDLE_FILE_INFORMATION information{};
  return GetFileInformationByHandle(Handle(fd), &information) && information.nNumberOfLinks > 1;
}

// The new file inherits the folder's permissions, as any file there does; a
// rename keeps who may use the data file.
bool KeepOwnerAndMode(int, int) noexcept { return true; }

std::error_code SyncFile(int fd) noexcept {
  if (!FlushFileBuffers(Handle(fd))) return LastError();
  return {};
}

void SyncFolder(int) noexcept {}  // MOVEFILE_WRITE_THROUGH did

std::error_code MoveIntoPlace(FileHandle file, const Place& temporary, const Place& destination,
                              FileHandle& replaced) noexcept {
  try {
    // Both names first: once the file is moved, nothing may fail.
    const std::wstring from = SystemPath(temporary.full);
    const std::wstring to = SystemPath(destination.full);
    // The folder is held against renaming, but not every system keeps to that
    // (Wine): the data never goes to another folder of the same name.
    const fs::path folderPath = destination.full.parent_path();
    const bool moved = !WithAttributeHandle(folderPath.empty() ? fs::path(L".") : folderPath,
                                            [&](HANDLE now) { return SameFolder(now, Handle(destination.folder)); });
    if (moved) return OpenRefusal::FolderMoved;
    // Kept from now on, and closed: the move opens the file itself.
    FILE_DISPOSITION_INFO kept{FALSE};
    SetFileInformationByHandle(Handle(file.Get()), FileDispositionInfo, &kept, sizeof kept);
    if (const std::error_code error = file.Close()) return error;
    // An unshared handle on the old file would keep it from being replaced.
    replaced.Close();
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return LastError();
    // The data file is an ordinary file, not hidden like its temporary name.
    SetFileAttributesW(to.c_str(), FILE_ATTRIBUTE_NORMAL);
    return {};
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
}

// Never needed here: a rename keeps who may use the data file (KeepOwnerAndMode).
std::error_code ClaimSpace(int, std::uint64_t) noexcept { return std::make_error_code(std::errc::not_supported); }

std::error_code WriteInPlace(int, int, bool& started) noexcept {
  started = false;
  return std::make_error_code(std::errc::not_supported);
}

// ReFS shares blocks too, but NTFS and FAT write in place, which ClaimSpace
// protects.
bool CopiesOnWrite(int) noexcept { return false; }

std::error_code ShareContent(int, int, bool& started) noexcept {
  started = false;
  return OpenRefusal::SpaceNotShared;
}

void RemoveName(const Place& file) noexcept {
  try {
    DeleteFileW(SystemPath(file.full).c_str());
  } catch (const std::bad_alloc&) {
  }
}

std::error_code CloseFile(int fd) noexcept {
  UnmarkRunsFile(fd);
  if (_close(fd) != 0) return {errno, std::generic_category()};
  return {};
}

// The handle itself rather than _read and _write, whose errno loses the
// system's reason (a full disk comes back as EINVAL).
long long ReadSome(int fd, char* buffer, std::size_t size, std::error_code& error) noexcept {
  DWORD count = 0;
  if (ReadFile(Handle(fd), buffer, static_cast<DWORD>(size < INT_MAX ? size : INT_MAX), &count, nullptr)) return count;
  const DWORD failure = GetLastError();
  if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF) return 0;  // the writer is done
  error = FromWin32(failure);
  return -1;
}

long long WriteSome(int fd, const char* data, std::size_t size, std::error_code& error) noexcept {
  DWORD count = 0;
  if (WriteFile(Handle(fd), data, static_cast<DWORD>(size < INT_MAX ? size : INT_MAX), &count, nullptr)) return count;
  error = FromWin32(GetLastError());
  return -1;
}

long long WriteSomeAt(int fd, std::uint64_t offset, const char* data, std::size_t size,
                      std::error_code& error) noexcept {
  const HANDLE handle = Handle(fd);
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD count = 0;
  const BOOL written = WriteFile(handle, data, static_cast<DWORD>(size < INT_MAX ? size : INT_MAX), &count, &at);
  if (!written) error = FromWin32(GetLastError());
  // A synchronous handle moves to behind what was written: back to the end.
  LARGE_INTEGER zero{};
  SetFilePointerEx(handle, zero, nullptr, FILE_END);
  return written ? count : -1;
}

std::uint64_t UnreadBytes(int fd) noexcept {
  const HANDLE handle = Handle(fd);
  LARGE_INTEGER size{}, position{}, zero{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size) ||
      !SetFilePointerEx(handle, zero, &position, FILE_CURRENT) || size.QuadPart <= position.QuadPart) {
    return 0;
  }
  return static_cast<std::uint64_t>(size.QuadPart - position.QuadPart);
}

bool IsClosedDescriptor(int fd) noexcept { return _get_osfhandle(fd) < 0; }

int OpenNullDevice(bool forReading) noexcept { return _open("NUL", forReading ? _O_RDONLY : _O_WRONLY); }

void MakeStandardStreamsBinary() noexcept {
  // Bytes pass unchanged: no CR before LF, no end at a Ctrl-Z.
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
}

void RemoveFileNow(int, const wchar_t* name) noexcept { DeleteFileW(name); }

void OnTermination(void (*cleanup)()) noexcept {
  g_cleanup = cleanup;
  SetConsoleCtrlHandler(CleanUpOnConsoleEvent, TRUE);
  SetUnhandledExceptionFilter(CleanUpOnCrash);
  std::signal(SIGABRT, CleanUpOnAbort);
}

void HoldSignals() noexcept { g_held.lock(); }

void ReleaseSignals() noexcept { g_held.unlock(); }

}  // namespace kestrova
