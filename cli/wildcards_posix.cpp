#include "wildcards.h"

namespace kestrova::cli {

std::vector<std::string> ExpandWildcards(const std::string& input) { return {input}; }

}  // namespace kestrova::cli
