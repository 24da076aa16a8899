// kestrova-convert's command run in this process, with what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "convert_command.h"

namespace kestrova::cli::test {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome RunWith(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunConvert(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace kestrova::cli::test
