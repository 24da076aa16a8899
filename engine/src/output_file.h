// Where the data lines of a run go: the data file written beside its place and
// moved there when the run is done, or a stream written directly.
#pragma once

#include <filesystem>
#include <system_error>

#include "opened_file.h"

namespace kestrova {

// Where the data lines of a run go. A data file is written under a temporary name
// in its own folder and moved into place by Finish, so that an existing data file
// is replaced only by a finished conversion and a failed one leaves no new name.
// Anything else (a device, a pipe, standard output) is written directly.
class OutputFile {
public:
  OutputFile() = default;
  // Writes straight into an open stream.
  explicit OutputFile(OpenedFile stream) noexcept : m_file(std::move(stream)) {}
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  // Removes the temporary file of an unfinished run.
  ~OutputFile();

  int Fd() const noexcept { return m_file.Fd(); }
  // The data file's path as the caller gave it.
  const std::filesystem::path& Path() const noexcept { return m_file.Path(); }
  // Closes the output and moves the temporary file into place.
  std::error_code Finish() noexcept;

private:
  friend std::error_code OpenOutput(const std::filesystem::path&, const OpenedFile&, OutputFile&);
  void Discard() noexcept;

  void MoveFrom(OutputFile& other) noexcept;

  OpenedFile m_file;                    // the temporary file, or the stream itself
  OpenedFile m_replaced;                // the existing data file, locked until it is replaced
  std::filesystem::path m_destination;  // the file the temporary one replaces (links followed)
  std::filesystem::path m_temporary;    // its name beside the destination; empty when writing directly
  bool m_named = false;                 // whether the temporary file has its name yet
  std::filesystem::path m_lock;         // the lock file of the destination's name
  int m_lockFd = -1;
  int m_temporarySlot = -1;  // where a signal handler finds the names to remove
  int m_lockSlot = -1;
};

// Prepares the data file: refuses it when it is the input, in use by another
// conversion or program, or cannot be written or replaced, and creates the
// temporary file beside it. A refused data file keeps its content.
std::error_code OpenOutput(const std::filesystem::path& path, const OpenedFile& input, OutputFile& output);

}  // namespace kestrova
