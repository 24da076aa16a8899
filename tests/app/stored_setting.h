// Where the dialog's one setting lands, read the system's own way: the INI file
// on Linux, the registry on Windows.
#pragma once

#include <optional>

// Removes the stored setting, as on a machine where the program never ran.
void ForgetStoredSetting();

// The value stored in section "Open", entry "File", when it is there in the
// expected form (an INI file with just that entry; a REG_DWORD).
std::optional<int> StoredOpenFile();
