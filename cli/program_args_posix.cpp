#include "program_args.h"

namespace kestrova::cli {

// The bytes of each argument are the file name, whatever its encoding.
std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void UseConsoleText() {}  // a terminal takes the UTF-8 bytes as they are

}  // namespace kestrova::cli
