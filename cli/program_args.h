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

// Messages on a console in the console's own characters: where standard output or
// error is a Windows console, std::cout and std::cerr write their UTF-8 text to it
// as UTF-16, whatever the console's code page. Redirected, they stay UTF-8 bytes.
void UseConsoleText();

}  // namespace kestrova::cli
