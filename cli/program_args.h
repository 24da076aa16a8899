// What the program gets from its system: the command line in UTF-8 and standard
// streams that pass bytes unchanged.
#pragma once

#include <string>
#include <vector>

namespace kestrova::cli {

// The arguments after the program name, in UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input and output without any line-end translation.
void UseBinaryStandardStreams();

}  // namespace kestrova::cli
