/*
 * Opens the files of one conversion and runs it, and prepares the process's standard streams for
 * that. Both ConvertFile overloads end in ConvertRun, which opens everything before it converts
 * anything. ReserveStandardStreams has to run before any file is opened, since a new descriptor
 * takes the lowest free number and could otherwise become 0, 1 or 2.
 */
#include "kestrova/conversion_run.h"

#include "file_system.h"
#include "files_to_clean_up.h"
#include "name_case.h"
#include "opened_run.h"

namespace kestrova {

ConvertResult ConvertRun(const Endpoint& input, const Endpoint& output, const ConvertOptions& givenOptions,
                         std::error_code* openError, std::filesystem::path* openErrorAt, const PlanFile* plan) {
  // A copy, because the plan pointer may be set below and the caller's options are const.
  ConvertOptions options = givenOptions;
  Plan drawn;
  // A plan the caller supplied is kept; otherwise `drawn` serves, which lives until ConvertOpened
  // has returned.
  if (plan && !options.plan) options.plan = &drawn;
  RunFiles files;
  if (plan) files.planLines = plan->lines;
  // The C runtime's descriptors of standard input and output, on every system.
  if (input.standardStream) files.input = OpenedFile(0, input.path, false);
  if (output.standardStream) files.output = OutputFile(OpenedFile(1, output.path, false));
  // Takes the error where the caller passed no place for it.
  std::error_code ignored;
  const ConvertResult opened = OpenRunFiles(input.path, output.path, files, openError ? *openError : ignored,
                                            openErrorAt, plan ? &plan->path : nullptr);
  if (opened != ConvertDone) return opened;
  ConvertOpened(files, options);
  return ConvertDone;
}

ConvertResult ConvertFile(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                          std::error_code* openError) {
  return ConvertRun(Endpoint::File(inputPath), Endpoint::File(outputPath), ConvertOptions{}, openError);
}

ConvertResult ConvertFile(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath,
                          const ConvertOptions& options, std::error_code* openError) {
  return ConvertRun(Endpoint::File(inputPath), Endpoint::File(outputPath), options, openError);
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  FileState state;
  if (!StateOf(path, state)) return std::nullopt;
  return FileIdentity{state.device, state.index};
}

std::optional<FileIdentity> IdentityOfStandardStream(int stream) {
  FileState state;
  if (!StateOf(stream, state)) return std::nullopt;
  return FileIdentity{state.device, state.index};
}

int StandardStreamNamed(const std::filesystem::path& path) {
  const int fd = OwnStreamNamed(path);
  // A negative result passes through unchanged, and a descriptor above 2 becomes -1 as well.
  return fd <= 2 ? fd : -1;
}

// Returns a mask with bit n set for descriptor n: with 0 and 2 closed at the start it is 1 + 4 =
// 5.
unsigned ReserveStandardStreams() noexcept {
  unsigned closed = 0;
  for (int fd = 0; fd <= 2; ++fd) {
    if (!IsClosedDescriptor(fd)) continue;
    // Noted before the null device is opened, so the bit stays set even if that fails.
    closed |= 1u << fd;
    // The lowest free number is this one: the ones below are open already.
    const int null = OpenNullDevice(fd == 0);
    // A descriptor that landed on another number fills no gap, so it is given back.
    if (null >= 0 && null != fd) CloseFile(null);
  }
  NoteClosedStreams(closed);
  MakeStandardStreamsBinary();
  return closed;
}

void RemoveTemporaryFilesOnSignals() { OnTermination(CleanUpNotedFiles); }

}  // namespace kestrova
