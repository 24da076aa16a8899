/*
 * Hands the input back unchecked as the only element, even if nonexistent.
 */
#include "wildcards.h"

namespace kestrova::cli {

std::vector<std::filesystem::path> ExpandWildcards(const std::filesystem::path& input) { return {input}; }

}  // namespace kestrova::cli
