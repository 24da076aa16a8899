// Where the dialog's one setting lands, read the system's own way: the INI file
// on Linux, the registry on Windows.
#pragma once

#include <optional>

// Removes the stored setting, as on a machine where the program never ran.
void ForgetStoredSetting();

// The value stored in section "Open" under `entry` ("File", the open-when-done
// option, or "Conversion"), when it is there in the expected form (an INI file
// with just that section and those two entries; a REG_DWORD).
std::optional<int> StoredOpenValue(const wchar_t* entry);
