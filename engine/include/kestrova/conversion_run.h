// A conversion run for command-line tools: ConvertFile with the process's standard
// input and output as endpoints, and what such a process sets up first. ConvertRun
// throws FileError when a file fails after it was opened; the rest throws nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "kestrova/file_names.h"
#include "kestrova/kestrova.h"
#include "kestrova/plan.h"

namespace kestrova {

// Where a run reads or writes: a file by its path, or the process's own standard
// input or output, named "standard input" or "standard output" in messages.
struct Endpoint {
  std::filesystem::path path;
  bool standardStream = false;

  static Endpoint File(std::filesystem::path path) { return {std::move(path), false}; }
  static Endpoint StandardInput() { return {"standard input", true}; }
  static Endpoint StandardOutput() { return {"standard output", true}; }
};

// The plan's SVG drawing of a points conversion (PlanSvg), when a run writes one.
struct PlanFile {
  std::filesystem::path path;
  bool lines = false;  // the lines from each station to the points measured from it
};

// ConvertFile on endpoints. A standard output is written as it comes (streamed),
// and refused when it is the GSI file itself. Failures to open are results, with
// their reason in `openError` when given, and in `openErrorAt` the file that
// reason is about when it is not the endpoint's own (something in the way of a
// lock file); it stays empty otherwise.
//
// With `plan` the run also writes the plan of what it converts, from the one
// reading of the input: opened with the data file, before any line is converted,
// and refused as a data file is (ConvertPlanNotOpened), also when it is the data
// file under any name; written complete before either file is replaced, then put
// in place after the data file. A failure of the plan throws FileError with
// FileSide::Plan (nothing was replaced) or FileSide::PlanAfterData.
ConvertResult ConvertRun(const Endpoint& input, const Endpoint& output, const ConvertOptions& options,
                         std::error_code* openError = nullptr, std::filesystem::path* openErrorAt = nullptr,
                         const PlanFile* plan = nullptr);

// What tells one file from another: the device and inode (volume serial number and
// file index on Windows), whatever name reaches it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};
// The identity of the regular file a path names now (links followed); nullopt when
// there is none.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// The identity of what standard input (0) or output (1) is now: a file it was
// opened on or redirected to, a pipe; nullopt when it is closed.
std::optional<FileIdentity> IdentityOfStandardStream(int stream);

// The standard stream (0, 1 or 2) that a path leads to (/dev/stdout, /dev/fd/1,
// /proc/self/fd/1, any spelling or link of them), open or closed; -1 for any
// other path and on systems without such names.
int StandardStreamNamed(const std::filesystem::path& path);

// Opens each of the three standard streams that is closed on the null device, so
// that no file of a run can take its number and receive messages, and makes the
// streams binary (Windows). Call it first; returns which were closed.
enum : unsigned { kStandardInput = 1, kStandardOutput = 2, kStandardError = 4 };
unsigned ReserveStandardStreams() noexcept;

// Removes the temporary data files of unfinished runs when the process is ended by
// any signal it can catch (on Windows: Ctrl-C or closing the console), then lets
// the signal end it as it would have. A closed pipe (SIGPIPE) and the file-size
// limit (SIGXFSZ) are ignored instead, so that the write fails and is reported.
void RemoveTemporaryFilesOnSignals();

}  // namespace kestrova
