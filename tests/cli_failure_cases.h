// kestrova-convert's failures with their exit status and message: the portable
// ones in cli_test.cpp, and those only one system can make (cli_posix_test.cpp,
// cli_win32_test.cpp), checked in one table.
#pragma once

#include <string>
#include <vector>

#include "temp_dir.h"

namespace kestrova::cli::test {

struct FailureCase {
  std::vector<std::string> args;
  int status;
  std::string err;
};

// The failures of the system's own files and limits, set up in `dir`, where
// `sample` is a GSI file; none of them creates dir/new.txt.
std::vector<FailureCase> SystemFailureCases(const kestrova::test::TempDir& dir, const std::string& sample);

}  // namespace kestrova::cli::test
