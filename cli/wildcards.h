// What an INPUT on the command line names.
#pragma once

#include <filesystem>
#include <vector>

namespace kestrova::cli {

// The files `input` names. On Windows, where the shell hands `*` and `?` to the
// program, a pattern in the last component is expanded as Windows programs do:
// files only, sorted by name, the folder part kept as written. Empty when a
// pattern matches nothing. Elsewhere the shell has expanded it: just `input`.
std::vector<std::filesystem::path> ExpandWildcards(const std::filesystem::path& input);

}  // namespace kestrova::cli
