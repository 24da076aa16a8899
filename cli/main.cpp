#include <iostream>

#include "convert_command.h"
#include "kestrova/conversion_run.h"
#include "program_args.h"

int main(int argc, char** argv) {
  kestrova::RemoveTemporaryFilesOnSignals();
  kestrova::cli::UseBinaryStandardStreams();
  return kestrova::cli::RunConvert(kestrova::cli::ProgramArguments(argc, argv), std::cout, std::cerr);
}
