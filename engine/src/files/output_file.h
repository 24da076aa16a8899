// Where the data lines of a run go, and how a finished conversion takes the data
// file's place: open, write, then commit or abandon.
#pragma once

#include <filesystem>
#include <system_error>

#include "file_system.h"
#include "opened_file.h"

namespace kestrova {

// The data file of a run. Open() prepares it, the lines are written to Fd(), and
// then Commit() puts the finished conversion in the data file's place, or
// Abandon() leaves the data file as it was and nothing new behind. Whatever is
// neither committed nor abandoned is abandoned by the destructor.
class OutputFile {
public:
  // How a commit gets the new content into the data file.
  enum class Mode {
    Closed,     // nothing open: not opened yet, moved from, committed or abandoned
    Stream,     // a device, a pipe or standard output, written directly: nothing to commit
    Rename,     // a new file in the data file's folder, renamed over the data file (or
                // linked to its name where there is no data file yet)
    WriteOver,  // the same new file, copied over the data file's content: where a rename
                // would change who may use the data file (an owner or group a new file
                // cannot get) or the folder keeps every name it has (append-only); a
                // data file with other names (hard links) is refused then
  };

  // Prepares the data file at `path`: refuses it when it is the input, in use by
  // another conversion or program, or cannot be written or replaced, and creates
  // the new file beside it. A refused data file keeps its content. When the
  // refusal is about another file (something in the way of the lock file), `at`
  // is set to it.
  static std::error_code Open(const std::filesystem::path& path, const OpenedFile& input, OutputFile& output,
                              std::filesystem::path* at = nullptr);

  OutputFile() = default;
  // Writes straight into an open stream.
  explicit OutputFile(OpenedFile stream) noexcept : m_mode(Mode::Stream), m_file(std::move(stream)) {}
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  ~OutputFile() { Abandon(); }

  // Where the lines go: the new file, or the stream.
  int Fd() const noexcept { return m_file.Fd(); }
  // Whether what was written can be written over: the new file, from its start.
  bool Seekable() const noexcept { return m_mode == Mode::Rename || m_mode == Mode::WriteOver; }
  // The data file's path as the caller gave it.
  const std::filesystem::path& Path() const noexcept { return m_file.Path(); }
  // Whether `path` leads to this file: by its spelling (links followed, dangling
  // ones too), or to the file or stream it holds. Another file of the run must
  // not be written there.
  bool IsNamedBy(const std::filesystem::path& path) const noexcept;

  // Puts the finished conversion in the data file's place and lets everything go
  // (Closed afterwards, also after a failure). `replaced` tells whether the data
  // file was changed, also when it fails: a WriteOver that failed part way.
  std::error_code Commit(bool& replaced) noexcept;
  // Removes the new file and lets the locks go: the data file stays as it was.
  void Abandon() noexcept;

private:
  // The one-run-at-a-time lock of the data file's name: a lock file beside it.
  class NameLock {
  public:
    NameLock() = default;
    NameLock(NameLock&& other) noexcept;
    NameLock& operator=(NameLock&& other) noexcept;
    ~NameLock() { Release(); }

    // `lockFile` by value: copied by the caller, as nothing here may allocate.
    std::error_code TakeName(Place lockFile) noexcept;
    // Removes the lock file, if it is this run's, and lets the lock go.
    void Release() noexcept;

  private:
    bool m_taken = false;
    Place m_file;
    FileHandle m_handle;  // none where the file system has no locks
    int m_cleanUpSlot = -1;
  };

  std::error_code Rename(bool& created) noexcept;
  std::error_code CopyIntoNewFile(bool& created) noexcept;

  Mode m_mode = Mode::Closed;
  OpenedFile m_file;          // the new file, or the stream
  Place m_temporary;          // the new file's name until it takes the data file's
  bool m_named = false;       // whether the new file has that name now
  int m_cleanUpSlot = -1;     // where a signal handler finds that name
  OpenedFile m_replaced;      // the data file as it is, held until the commit
  Place m_destination;        // the data file (links followed)
  FileHandle m_folder;        // its folder, held for the run
  bool m_appendOnly = false;  // whether the folder keeps every name
  NameLock m_lock;
};

}  // namespace kestrova
