#include <iostream>
#include <string>
#include <vector>

#include "convert_command.h"
#include "kestrova/opened_file.h"

int main(int argc, char** argv) {
  kestrova::RemoveTemporaryFilesOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return kestrova::cli::RunConvert(args, std::cout, std::cerr);
}
