// The FileError a call throws, for tests that look into it.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "kestrova/file_error.h"

namespace kestrova::test {

// The FileError that `run` throws; a test failure, and nullopt, when it throws none.
template <typename Run>
std::optional<FileError> FileErrorOf(Run run) {
  try {
    run();
  } catch (const FileError& error) {
    return error;
  }
  ADD_FAILURE() << "no file error";
  return std::nullopt;
}

}  // namespace kestrova::test
