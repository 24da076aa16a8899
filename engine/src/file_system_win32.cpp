// Windows: files opened with CreateFileW and handed to the C runtime as
// descriptors. The share mode does what a lock does elsewhere: while a run holds
// a file, no other program can open it.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <string>

#include "file_system.h"
#include "kestrova/opened_file.h"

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
    case ERROR_BAD_NET_NAME:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return OpenRefusal::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::make_error_code(std::errc::file_exists);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return std::make_error_code(std::errc::not_enough_memory);
    default:
      return {static_cast<int>(error), std::system_category()};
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

// CreateFileW as a C runtime descriptor.
std::error_code Open(const fs::path& path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                     int flags, int& fd) noexcept {
  try {
    const HANDLE handle = CreateFileW(SystemPath(path).c_str(), access, share, nullptr, disposition, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_ACCESS_DENIED && IsFolder(path)) return std::make_error_code(std::errc::is_a_directory);
      return FromWin32(error);
    }
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
      CloseHandle(handle);
      return std::make_error_code(std::errc::too_many_files_open);
    }
    return {};
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
}

bool SameFile(HANDLE first, HANDLE second) noexcept {
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  return GetFileType(first) == FILE_TYPE_DISK && GetFileType(second) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(first, &a) && GetFileInformationByHandle(second, &b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

void (*g_cleanup)() = nullptr;

BOOL WINAPI CleanUpOnConsoleEvent(DWORD) {
  g_cleanup();
  return FALSE;  // the default handler ends the process
}

}  // namespace

std::error_code OpenForReading(const fs::path& path, int& fd) noexcept {
  return Open(path, GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, _O_RDONLY, fd);
}

std::error_code OpenExistingForWriting(const fs::path& path, int inputFd, int& fd) noexcept {
  // Opened without access rights first, which no share mode blocks, so the input
  // is told apart from a file another program holds.
  int probe = -1;
  if (auto error = Open(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, _O_RDONLY, probe)) {
    return error;
  }
  const bool same = inputFd >= 0 && SameFile(Handle(inputFd), Handle(probe));
  _close(probe);
  if (same) return OpenRefusal::SameAsInput;
  return Open(path, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, _O_WRONLY, fd);
}

bool IsSameRegularFile(int first, int second) noexcept { return SameFile(Handle(first), Handle(second)); }

bool IsRegularFile(int fd) noexcept { return GetFileType(Handle(fd)) == FILE_TYPE_DISK; }

std::error_code CreateNewFile(const fs::path& path, int& fd) noexcept {
  // Shared for deletion only, so that a console handler can remove it mid-run.
  return Open(path, GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, _O_WRONLY, fd);
}

void KeepOwnerAndMode(int, int) noexcept {}  // the new file inherits the folder's permissions

std::error_code SyncFile(int fd) noexcept {
  if (!FlushFileBuffers(Handle(fd))) return LastError();
  return {};
}

std::error_code MoveIntoPlace(const fs::path& temporary, const fs::path& destination) noexcept {
  try {
    if (!MoveFileExW(SystemPath(temporary).c_str(), SystemPath(destination).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return LastError();
    }
    // The data file is an ordinary file, not hidden like its temporary name.
    SetFileAttributesW(SystemPath(destination).c_str(), FILE_ATTRIBUTE_NORMAL);
    return {};
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
}

void RemoveFile(const fs::path& path) noexcept {
  try {
    DeleteFileW(SystemPath(path).c_str());
  } catch (const std::bad_alloc&) {
  }
}

std::error_code CloseFile(int fd) noexcept {
  if (_close(fd) != 0) return {errno, std::generic_category()};
  return {};
}

long long ReadSome(int fd, char* buffer, std::size_t size) noexcept {
  return _read(fd, buffer, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
}

long long WriteSome(int fd, const char* data, std::size_t size) noexcept {
  return _write(fd, data, static_cast<unsigned>(size < INT_MAX ? size : INT_MAX));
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

void RemoveFileNow(const wchar_t* path) noexcept { DeleteFileW(path); }

void OnTermination(void (*cleanup)()) noexcept {
  g_cleanup = cleanup;
  SetConsoleCtrlHandler(CleanUpOnConsoleEvent, TRUE);
}

}  // namespace kestrova
