// Where the data lines of a run go: the data file written beside its place and
// moved there when the run is done, or a stream written directly.
#pragma once

#include <filesystem>
#include <system_error>

#include "file_system.h"
#include "opened_file.h"

namespace kestrova {

// Where the data lines of a run go. A data file is written as a new file in its
// own folder and put into place by Finish, so that an existing data file is
// replaced only by a finished conversion and a failed one leaves no new name.
// Where a rename would change who may use the data file (its owner or group
// cannot be given to a new file) or the folder keeps every name it has
// (append-only), the finished conversion is written over the old file instead.
// Anything else (a device, a pipe, standard output) is written directly.
class OutputFile {
public:
  OutputFile() = default;
  // Writes straight into an open stream.
  explicit OutputFile(OpenedFile stream) noexcept : m_file(std::move(stream)) {}
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  // Removes the new file of an unfinished run.
  ~OutputFile();

  int Fd() const noexcept { return m_file.Fd(); }
  // The data file's path as the caller gave it.
  const std::filesystem::path& Path() const noexcept { return m_file.Path(); }
  // Closes the output and puts the new data file into place. `replaced` tells
  // whether the data file was changed, also when it fails.
  std::error_code Finish(bool& replaced) noexcept;

private:
  friend std::error_code OpenOutput(const std::filesystem::path&, const OpenedFile&, OutputFile&,
                                    std::filesystem::path*);
  void Discard() noexcept;
  std::error_code Rename() noexcept;
  void MoveFrom(OutputFile& other) noexcept;

  OpenedFile m_file;       // the new data file, or the stream itself
  OpenedFile m_replaced;   // the existing data file, locked until it is replaced
  int m_folder = -1;       // the data file's folder, held for the run; -1 when writing directly
  Place m_destination;     // the file the new one replaces (links followed)
  Place m_temporary;       // the new file's name until it takes the destination's
  Place m_lock;            // the lock file of the destination's name
  bool m_named = false;    // whether the new file has the temporary name
  bool m_inPlace = false;  // whether the old file is written over instead of replaced
  int m_lockFd = -1;       // the lock file, or the folder itself where names cannot be removed
  bool m_folderLocked = false;
  bool m_nameLocked = false;  // the lock file is this run's, to remove when it ends
  int m_temporarySlot = -1;   // where a signal handler finds the names to remove
  int m_lockSlot = -1;
};

// Prepares the data file: refuses it when it is the input, in use by another
// conversion or program, or cannot be written or replaced, and creates the new
// file beside it. A refused data file keeps its content. When the refusal is
// about another file (something in the way of the lock file), `at` is set to it.
std::error_code OpenOutput(const std::filesystem::path& path, const OpenedFile& input, OutputFile& output,
                           std::filesystem::path* at = nullptr);

}  // namespace kestrova
