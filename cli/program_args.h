// What the program gets from its system: the command line in UTF-8, and messages
// that a console shows in its own characters.
#pragma once

#include <string>
#include <vector>

namespace kestrova::cli {

// The arguments after the program name, in UTF-8; on Windows a lone "/?" is
// "--help", as Windows programs take it.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Messages on a console in the console's own characters: where standard output or
// error is a Windows console, std::cout and std::cerr write their UTF-8 text to it
// as UTF-16, whatever the console's code page. Redirected, they stay UTF-8 bytes,
// standard output's lines ending in CR LF on Windows as standard error's do.
void UseConsoleText();

}  // namespace kestrova::cli
