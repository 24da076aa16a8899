/*
 * Sets up the process's streams and signals, then runs the converter and returns its result as the
 * exit status.
 */
#include <iostream>
#include <new>

#include "convert_command.h"
#include "kestrova/conversion_run.h"
#include "program_args.h"

int main(int argc, char** argv) {
  const unsigned closedStreams = kestrova::ReserveStandardStreams();
  kestrova::RemoveTemporaryFilesOnSignals();
  kestrova::cli::UseConsoleText();
  try {
    // ProgramArguments allocates too, so it is called inside the try.
    return kestrova::cli::RunConvert(kestrova::cli::ProgramArguments(argc, argv), std::cout, std::cerr, closedStreams);
  } catch (const std::bad_alloc&) {
    std::cerr << "kestrova-convert: out of memory\n";
    return kestrova::cli::kExitOutOfMemory;
  }
}
