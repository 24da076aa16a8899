// kestrova-convert: the conversion engine for scripts and batches.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace kestrova::cli {

// Exit statuses, in the sense of sysexits.h; kExitStatuses says what each means.
enum ExitStatus {
  kExitConverted = 0,
  kExitUsage = 64,
  kExitInputNotOpened = 66,
  kExitOutOfMemory = 71,
  kExitOutputNotOpened = 73,
  kExitReadWriteFailed = 74,
  kExitPlanNotWritten = 75,
  kExitReaderGone = 141,
};

struct ExitStatusMeaning {
  ExitStatus status;
  const char* meaning;  // as --help lists it: lines of at most 69 characters
};

// Every exit status and what it means, in order: --help lists them from here, and
// a test holds the README's table and the manual page's list to the same statuses.
inline constexpr ExitStatusMeaning kExitStatuses[] = {
    {kExitConverted, "every file converted"},
    {kExitUsage, "bad command line"},
    {kExitInputNotOpened, "a GSI file could not be opened"},
    {kExitOutOfMemory, "memory ran out before any file was converted"},
    {kExitOutputNotOpened,
     "a data file could not be created, is in use by another run, or is\n"
     "also a GSI file of this run (an existing one keeps its content)"},
    {kExitReadWriteFailed,
     "reading or writing failed after opening, the GSI file changed during\n"
     "the run, memory ran out, or a line was too long for a GSI file (an\n"
     "existing data file keeps its content, unless the message says it was\n"
     "being written over); also --help or --version that cannot be written"},
    {kExitPlanNotWritten,
     "the data file is converted and in place, but its plan (--plot) could\n"
     "not take its place (an existing plan keeps its content, unless the\n"
     "message says it was being written over)"},
    {kExitReaderGone, "the reader of standard output went away (nothing is printed)"},
};

// Runs the converter with the arguments after the program name. Help and version
// texts go to `out`, one line per failure to `err`; data for "-" goes to the
// process's standard output. Returns the exit status: 0, or that of the first
// file that failed. `closedStreams` says which standard streams the process
// found closed (see ReserveStandardStreams): "-" on such a stream is a failure.
int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err, unsigned closedStreams = 0);

}  // namespace kestrova::cli
