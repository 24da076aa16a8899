// File names as the command line's messages show them.
#pragma once

#include <filesystem>
#include <string>

namespace kestrova::cli {

// The name as UTF-8 text.
std::string Utf8(const std::filesystem::path& path);

// A file name as messages show it: as it is, or, when it holds a byte that a
// terminal would act on or cannot show (a control, a C1 control, a byte that is
// no UTF-8 character), quoted as GNU ls quotes it for a shell, so that a name can
// neither end a message line and fake another nor hide what it holds.
std::string Shown(const std::filesystem::path& path);

}  // namespace kestrova::cli
