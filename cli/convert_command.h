// kestrova-convert: the conversion engine for scripts and batches.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace kestrova::cli {

// Exit statuses, in the sense of sysexits.h.
enum ExitStatus {
  kExitConverted = 0,         // every file converted
  kExitUsage = 64,            // bad command line
  kExitInputNotOpened = 66,   // a GSI file could not be opened
  kExitOutOfMemory = 71,      // memory ran out before any file was converted
  kExitOutputNotOpened = 73,  // a data file could not be created
  kExitReadWriteFailed = 74,  // reading or writing failed after opening; the data file was not replaced
  kExitReaderGone = 141,      // standard output's reader went away, as SIGPIPE would end a program
};

// Runs the converter with the arguments after the program name. Help and version
// texts go to `out`, one line per failure to `err`; data for "-" goes to the
// process's standard output. Returns the exit status: 0, or that of the first
// file that failed. `closedStreams` says which standard streams the process
// found closed (see ReserveStandardStreams): "-" on such a stream is a failure.
int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err, unsigned closedStreams = 0);

}  // namespace kestrova::cli
